'use strict';
// The editor's exports against the installed program's, on the same sheets, media and player:
// the one-file page byte for byte with the same warnings, the same refusals, and the SCORM
// package's entries, manifest and page. The program names its sheet by its full path where
// the editor has only its file name; that is the one difference allowed in a message.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const support = require('../support/installed.js');
const media = require('../support/media.js');
const OnePage = require('../../js/one-page.js');
const ScormPackage = require('../../js/scorm-package.js');

const FIXTURES = path.resolve(__dirname, '..', '..', '..', 'tests', 'fixtures');
const { program, playerDir } = support.installed();
const player = support.playerFiles(playerDir);

function fixture(relative) {
  return fs.readFileSync(path.join(FIXTURES, relative));
}

// A test sheet with a picture question and sound answers, its title with blanks the program
// keeps, and media named every way a sheet names them (one twice, written two ways).
const PICTURE_TEST = media.handSheet('FTest.class', '  Sol  i  lluna &amp; &lt;estels&gt; ', [
  'NumPreguntes VALUE=1', 'NumRespostes VALUE=3', 'SoCorrecte VALUE="C:\\Sons\\be.wav"',
  'SoIncorrecte VALUE=""', 'SoFi VALUE="fi.au"', 'FormatPreguntes1 VALUE=2', 'FormatRespostes1 VALUE=3',
  'ContingutPreguntes1 VALUE="Què és?"', 'FitxersPreguntes1 VALUE="fotos/sol.png"',
  'ContingutRespostesA1 VALUE="sons/&#224; &amp; &lt;b&gt;.wav"', 'ContingutRespostesB1 VALUE="sons\\b.au"',
  'ContingutRespostesC1 VALUE="sons/\u00e0 &amp; &lt;b&gt;.wav"', 'ContingutRespostesD1 VALUE=""', 'ContingutRespostesE1 VALUE=""',
  'RespostaBona1 VALUE="A"',
]);

function relations(heading, left, right, params) {
  return media.handSheet('FRelacio.class', heading, [
    'NumBotons VALUE=2', 'ContingutEsquerra VALUE=' + left, 'ContingutDreta VALUE=' + right,
    'EsquerraAleatori1 VALUE=1', 'DretaAleatori1 VALUE=2', 'EsquerraAleatori2 VALUE=2', 'DretaAleatori2 VALUE=1',
  ].concat(params));
}

// No title, a picture of a kind no page carries, and no sounds at all.
const UNTITLED_PICTURES = relations('', 2, 1, ['Esquerra1 VALUE="gat.tif"', 'Dreta1 VALUE="gat"',
  'Esquerra2 VALUE="gos.PNG"', 'Dreta2 VALUE="gos"']);

// A title holding what XML 1.0 has no place for, and a tab and a CR, which it has.
const FORBIDDEN_TITLE = relations('Tria&#1;&#65534;&#65535;&#13;&#9;fi &#x1F600; &amp; "ja"', 1, 1,
  ['Esquerra1 VALUE="a"', 'Dreta1 VALUE="b"', 'Esquerra2 VALUE="c"', 'Dreta2 VALUE="d"']);

// Blanks of its own after the title, beyond what the writer's padding to the next zone adds.
const TRAILING_BLANKS = relations('Hola' + ' '.repeat(19), 1, 1,
  ['Esquerra1 VALUE="a"', 'Dreta1 VALUE="b"', 'Esquerra2 VALUE="c"', 'Dreta2 VALUE="d"']);

// Saved again as UTF-8 with a mark, and broken sequences in the title: the program reads each
// byte of those as one U+FFFD.
const MARKED_BROKEN = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), relations('Caf\u00c3\u00a9 \u00e8 \u00e2\u0082 fi', 1, 1,
  ['Esquerra1 VALUE="a"', 'Dreta1 VALUE="b"', 'Esquerra2 VALUE="c"', 'Dreta2 VALUE="d"'])]);

// Six pairs of pictures and sounds: some whose bytes are what their names say (a GIF under
// .png, a WAV under .mp3 play all the same), some not (text, an empty file, an SVG under a
// raster name, a picture named as a sound), and a missing sound whose name holds a control.
const MIXED_MEDIA = media.handSheet('FRelacio.class', 'Mesclats', [
  'NumBotons VALUE=6', 'ContingutEsquerra VALUE=2', 'ContingutDreta VALUE=3',
  'SoCorrecte VALUE="be.wav"', 'SoIncorrecte VALUE="mal\u0001.wav"', 'SoFi VALUE="fi.au"'].concat(
  [['text.png', 'veu.m4a'], ['dibuix.png', 'so.mp3'], ['gif.png', 'buit.wav'], ['foto.svg', 'imatge.wav'],
   ['dibuix.svg', 'campana.snd'], ['punt.bmp', 'gota.oga']].flatMap(function ([left, right], i) {
    return ['Esquerra' + (i + 1) + ' VALUE="' + left + '"', 'Dreta' + (i + 1) + ' VALUE="' + right + '"',
            'EsquerraAleatori' + (i + 1) + ' VALUE=' + (i + 1), 'DretaAleatori' + (i + 1) + ' VALUE=' + (6 - i)];
  })));
const MIXED_FILES = {
  'text.png': Buffer.from('no sóc cap imatge\n'), 'dibuix.png': media.svg(), 'gif.png': media.gif(),
  'foto.svg': media.png(), 'dibuix.svg': media.svg(), 'punt.bmp': media.bmp(), 'veu.m4a': media.m4a(),
  'so.mp3': media.wav(), 'buit.wav': Buffer.alloc(0), 'imatge.wav': media.png(), 'campana.snd': media.au(),
  'gota.oga': media.ogg(), 'be.wav': media.wav(), 'fi.au': media.au(),
};

// The limit counts the sheet's own bytes too: this picture alone is as big as the limit.
const PAGE_LIMIT = 256 * 1000 * 1000;
const TOO_BIG = relations('Gran', 2, 1, ['Esquerra1 VALUE="gran.png"', 'Dreta1 VALUE="a"',
  'Esquerra2 VALUE="gat.gif"', 'Dreta2 VALUE="b"']);

const NO_HEADING = Buffer.from('<HTML>\r\n<APPLET CODE="FRelacio.class" height=300 width=750>\r\n' +
  '<PARAM NAME=NumBotons VALUE=2>\r\n</APPLET>\r\n</HTML>\r\n', 'latin1');

// name: the sheet's file name; files: what lies beside it ({ path on disk: bytes }); given: the
// media handed to the editor, as the sheet writes them, by their path on disk.
const SHEETS = [
  { name: 'relations-two-pairs.htm', bytes: fixture('relations-two-pairs.htm'),
    files: { 'imatges/gat 1.gif': media.gif(), 'bé.au': media.au(), 'fi.au': media.au() },
    given: { 'imatges\\gat 1.gif': 'imatges/gat 1.gif', 'bé.au': 'bé.au', 'fi.au': 'fi.au' } },
  { name: 'sol-i-lluna.htm', bytes: PICTURE_TEST,
    files: { 'fotos/sol.png': media.png(), 'sons/\u00e0 & <b>.wav': media.wav(), 'sons/b.au': media.au(), 'be.wav': media.wav(200) },
    given: { 'fotos/sol.png': 'fotos/sol.png', 'sons/\u00e0 & <b>.wav': 'sons/\u00e0 & <b>.wav', 'sons\\b.au': 'sons/b.au', 'C:\\Sons\\be.wav': 'be.wav' } },
  { name: 'dibuixos.htm', bytes: UNTITLED_PICTURES,
    files: { 'gat.tif': media.gif(), 'gos.PNG': media.png([70, 120, 200]) },
    given: { 'gat.tif': 'gat.tif', 'gos.PNG': 'gos.PNG' } },
  { name: 'mesclats.htm', bytes: MIXED_MEDIA, files: MIXED_FILES,
    given: Object.fromEntries(Object.keys(MIXED_FILES).map(function (f) { return [f, f]; })) },
  { name: 'gran.htm', bytes: TOO_BIG, files: { 'gran.png': media.sparse(media.png(), PAGE_LIMIT), 'gat.gif': media.gif() },
    given: { 'gran.png': 'gran.png', 'gat.gif': 'gat.gif' } },
  { name: 'prohibits.htm', bytes: FORBIDDEN_TITLE },
  { name: 'sense-titol.htm', bytes: NO_HEADING },
  { name: 'trencat.htm', bytes: MARKED_BROKEN },
  { name: 'espais.htm', bytes: TRAILING_BLANKS },
]
  .concat(fs.readdirSync(FIXTURES).filter(function (f) { return f.endsWith('.htm'); })
    .filter(function (f) { return f !== 'relations-two-pairs.htm'; })
    .map(function (f) { return { name: f, bytes: fixture(f) }; }))
  .concat(fs.readdirSync(path.join(FIXTURES, 'edge-pages')).filter(function (f) { return f.endsWith('.htm'); })
    .map(function (f) { return { name: f, bytes: fixture(path.join('edge-pages', f)) }; }));

function bytesOf(content) {
  if (content.size === undefined) return new Uint8Array(content);
  const bytes = new Uint8Array(content.size);
  bytes.set(content.head);
  return bytes;
}

// The sheet in a folder of its own, and the sheet as the editor is handed it.
function stage(row) {
  const folder = support.sheetFolder(row.name, row.bytes, row.files);
  const sheet = {
    bytes: new Uint8Array(row.bytes),
    name: row.name,
    media: Object.entries(row.given || {}).map(function ([written, onDisk]) {
      return { path: written, bytes: bytesOf(row.files[onDisk]), type: '' };
    }),
    missing: [],
  };
  return { folder: folder, sheet: sheet, shown: path.join(folder, row.name) };
}

// The editor's outcome beside the program's: the same bytes and warnings, or the same refusal.
async function sameOutcome(exported, make, warnings, shown, name) {
  let made = null;
  let refusal = null;
  try {
    made = await make();
  } catch (e) {
    refusal = e.message;
  }
  if (exported.status !== 0) {
    assert.equal(refusal, exported.errors.join('\n').split('«' + shown + '»').join('«' + name + '»'),
                 'the editor refuses as the program does');
    return null;
  }
  assert.equal(refusal, null, 'the editor builds what the program builds');
  assert.deepEqual(warnings().map(function (w) { return 'Avís: ' + w; }), exported.errors);
  return made;
}

for (const row of SHEETS) {
  test('one-file page of ' + row.name + ': the program\'s bytes, warnings or refusal', async function () {
    const { folder, sheet, shown } = stage(row);
    try {
      const exported = support.runExport(program, folder, ['--export-html', '@OUT', row.name], 'pagina.html');
      const made = await sameOutcome(exported, function () { return OnePage.build(player, sheet); },
                                     function () { return OnePage.warnings(sheet); }, shown, row.name);
      if (made) assert.equal(support.firstDifference(exported.output, made), null);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}

function wellFormed(xml, folder) {
  const file = path.join(folder, 'check.xml');
  fs.writeFileSync(file, xml);
  const run = spawnSync('xmllint', ['--noout', file], { encoding: 'utf8' });
  if (run.error) throw new Error('xmllint is not installed (scripts/setup installs libxml2-utils): ' + run.error.message);
  return run.status === 0 ? '' : run.stderr;
}

const PACKAGES = [
  { sheet: 'relations-two-pairs.htm', passMark: null },
  { sheet: 'sol-i-lluna.htm', passMark: 50 },
  { sheet: 'dibuixos.htm', passMark: 0 },
  { sheet: 'mesclats.htm', passMark: 80 },
  { sheet: 'gran.htm', passMark: 50 },
  { sheet: 'prohibits.htm', passMark: 100 },
  { sheet: 'utf8-no-mark.htm', passMark: null },
  { sheet: 'not-a-sheet.htm', passMark: 70 },
];

for (const pkg of PACKAGES) {
  const row = SHEETS.find(function (r) { return r.name === pkg.sheet; });
  test('SCORM package of ' + pkg.sheet + ', pass mark ' + pkg.passMark + ': the program\'s entries, manifest and page', async function () {
    const { folder, sheet, shown } = stage(row);
    try {
      const mark = pkg.passMark === null ? [] : ['--pass-mark', String(pkg.passMark)];
      const exported = support.runExport(program, folder, ['--export-scorm', '@OUT'].concat(mark, [row.name]), 'paquet.zip');
      const made = await sameOutcome(exported, function () { return ScormPackage.build(player, sheet, pkg.passMark); },
                                     function () { return OnePage.warnings(sheet); }, shown, row.name);
      if (!made) return;
      const mine = support.zipEntries(made);
      fs.writeFileSync(path.join(folder, 'editor.zip'), made);
      const tested = spawnSync('unzip', ['-tq', path.join(folder, 'editor.zip')], { encoding: 'utf8' });
      if (tested.error) throw new Error('unzip is not installed (scripts/setup installs it): ' + tested.error.message);
      assert.equal(tested.status, 0, tested.stdout + tested.stderr);
      assert.equal(wellFormed(mine[0].bytes, folder), '', 'the editor\'s manifest is well-formed XML');

      const theirs = support.zipEntries(exported.output);
      assert.deepEqual(mine.map(function (e) { return e.name; }), ['imsmanifest.xml', 'index.html']);
      assert.deepEqual(theirs.map(function (e) { return e.name; }), ['imsmanifest.xml', 'index.html']);
      assert.equal(support.firstDifference(theirs[1].bytes, mine[1].bytes), null, 'the same page');
      assert.equal(support.firstDifference(theirs[0].bytes, mine[0].bytes), null, 'the same manifest');
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}

test('a pass mark out of 0..100 or not whole is refused before anything is built', async function () {
  const sheet = { bytes: new Uint8Array(fixture('relations-two-pairs.htm')), name: 'r.htm', media: [], missing: [] };
  for (const mark of [-1, 101, 50.5]) {
    await assert.rejects(ScormPackage.build(player, sheet, mark),
                         { message: 'El percentatge d\'encerts per aprovar ha de ser de 0 a 100, i és ' + mark + '.' });
  }
});

// Where the page limit falls: the sheet's bytes and every medium that goes in count; media
// left out do not. sizes: the two pictures' bytes, the sheet's own size taken from the first
// when sheetCounts is set, so that the first row's content is exactly the limit.
const LIMIT_CASES = [
  { name: 'the sheet and two pictures exactly at the limit', sizes: [PAGE_LIMIT - 10, 10], sheetCounts: true, refused: false },
  { name: 'one byte over, counting the sheet', sizes: [PAGE_LIMIT - 9, 10], sheetCounts: true, refused: true },
  { name: 'two pictures that pass it only together', sizes: [PAGE_LIMIT / 2, PAGE_LIMIT / 2], sheetCounts: false, refused: true },
  { name: 'an oversized file whose bytes are no picture is left out', sizes: [PAGE_LIMIT + 1, 10], sheetCounts: true, refused: false, notPng: true },
];

const SharedSheet = require('../../js/shared-sheet.js');
// One buffer for every row: the pictures are views of its start.
const big = new Uint8Array(PAGE_LIMIT + 1);
big.set(media.png());

for (const row of LIMIT_CASES) {
  test('page limit: ' + row.name, function () {
    assert.equal(SharedSheet.MAX_PAGE_CONTENT_BYTES, PAGE_LIMIT);
    const bytes = new Uint8Array(relations('Límit', 2, 1, ['Esquerra1 VALUE="a.png"', 'Dreta1 VALUE="a"',
      'Esquerra2 VALUE="b.png"', 'Dreta2 VALUE="b"']));
    const first = row.sizes[0] - (row.sheetCounts ? bytes.length : 0);
    const pictures = row.notPng ? [new Uint8Array(first), big.subarray(0, row.sizes[1])]
      : [big.subarray(0, first), big.subarray(0, row.sizes[1])];
    const sheet = { bytes: bytes, name: 'limit.htm', media: [{ path: 'a.png', bytes: pictures[0] }, { path: 'b.png', bytes: pictures[1] }] };
    if (row.refused) {
      assert.throws(function () { SharedSheet.read(sheet); }, {
        message: 'La fitxa «limit.htm» i els seus fitxers fan més de 256 MB: no caben en una pàgina que un navegador pugui obrir.',
      });
    } else {
      assert.equal(SharedSheet.read(sheet).media.length, row.notPng ? 1 : 2);
    }
  });
}
