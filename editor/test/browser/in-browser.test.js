'use strict';
// The editor's export scripts as a page loads them, from file://, run in Chromium: the one-file
// page they build there is the program's byte for byte, and the package they zip there (with
// the browser's own deflate) holds the program's manifest and page.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('../../../player/test/browser/harness.js');
const support = require('../support/installed.js');
const media = require('../support/media.js');

const REPO = path.resolve(__dirname, '..', '..', '..');
const SCRIPTS = ['player/js/declare.js', 'player/js/format/sheet-format.js', 'player/js/format/win1252.js',
  'player/js/format/entities.js', 'player/js/format/hidden-text.js', 'player/js/format/sheet-reader.js', 'player/js/media-types.js',
  'editor/js/shared-sheet.js', 'editor/js/one-page.js', 'editor/js/crc32.js', 'editor/js/zip-writer.js',
  'editor/js/scorm-package.js'];

let browser = null;
let folder = null;

before(async function () {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-editor-browser-'));
  fs.writeFileSync(path.join(folder, 'exports.html'), '<!DOCTYPE html>\n<meta charset="utf-8"><title>Exports</title>\n' +
    SCRIPTS.map(function (s) { return '<script src="' + h.fileUrl(path.join(REPO, s)) + '"></script>'; }).join('\n') + '\n');
  browser = await h.launch();
});

after(async function () {
  if (browser) await browser.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// Runs OnePage.build or ScormPackage.build in the page; the bytes it gives.
async function buildInPage(page, what, player, sheet, passMark) {
  const bytes = await page.evaluate(async function (args) {
    const given = args.sheet;
    const sheetArg = {
      bytes: new Uint8Array(given.bytes), name: given.name, missing: [],
      media: given.media.map(function (m) { return { path: m.path, bytes: new Uint8Array(m.bytes), type: '' }; }),
    };
    const made = args.what === 'page' ? await Fitxes.OnePage.build(args.player, sheetArg)
      : await Fitxes.ScormPackage.build(args.player, sheetArg, args.passMark);
    return Array.from(made);
  }, { what: what, player: player, sheet: sheet, passMark: passMark });
  return new Uint8Array(bytes);
}

test('in Chromium from file://, the page and the package are the program\'s', async function () {
  const { program, playerDir } = support.installed();
  const player = support.playerFiles(playerDir);
  const sheetBytes = fs.readFileSync(path.join(REPO, 'tests', 'fixtures', 'relations-two-pairs.htm'));
  const files = { 'imatges/gat 1.gif': media.gif(), 'imatges/gos.gif': media.gif(), 'bé.au': media.au(), 'fi.au': media.au() };
  const stage = support.sheetFolder('animals.htm', sheetBytes, files);
  try {
    const sheet = {
      bytes: Array.from(sheetBytes), name: 'animals.htm',
      media: [['imatges\\gat 1.gif', 'imatges/gat 1.gif'], ['imatges\\gos.gif', 'imatges/gos.gif'], ['bé.au', 'bé.au'], ['fi.au', 'fi.au']]
        .map(function ([written, onDisk]) { return { path: written, bytes: Array.from(files[onDisk]) }; }),
    };
    const page = await h.openPage(browser, h.fileUrl(path.join(folder, 'exports.html')));
    assert.equal(await page.evaluate(function () { return Fitxes.ZipWriter.canDeflate(); }), true);

    const html = support.runExport(program, stage, ['--export-html', '@OUT', 'animals.htm'], 'pagina.html');
    assert.equal(html.status, 0, html.errors.join('\n'));
    assert.equal(support.firstDifference(html.output, await buildInPage(page, 'page', player, sheet, null)), null);

    const scorm = support.runExport(program, stage, ['--export-scorm', '@OUT', '--pass-mark', '60', 'animals.htm'], 'paquet.zip');
    assert.equal(scorm.status, 0, scorm.errors.join('\n'));
    const theirs = support.zipEntries(scorm.output);
    const mine = support.zipEntries(await buildInPage(page, 'scorm', player, sheet, 60));
    assert.deepEqual(mine.map(function (e) { return [e.name, e.method]; }), [['imsmanifest.xml', 8], ['index.html', 8]]);
    mine.forEach(function (entry, i) {
      assert.equal(support.firstDifference(theirs[i].bytes, entry.bytes), null, entry.name);
    });
    await h.closePage(page);
  } finally {
    fs.rmSync(stage, { recursive: true, force: true });
  }
});
