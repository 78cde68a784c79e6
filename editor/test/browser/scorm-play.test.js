'use strict';
// A SCORM package made by the editor, played as a learning platform runs it: unzipped on
// 127.0.0.1 beside the SCORM 1.2 API of scorm-again, index.html in an iframe, the mastery score
// read from the manifest. A play wrong-then-right commits its score and status at its end.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('../../../player/test/browser/harness.js');
const { usePlatform, playCapitals } = require('../../../player/test/browser/scorm-platform.js');
const support = require('../support/installed.js');
const ScormPackage = require('../../js/scorm-package.js');

const stage = h.useStage();
const platform = usePlatform(stage, 'fitxes-editor-scorm-');
const SHEET = 'relacions-text.html';
const SOUNDS = ['sons/correcte.au', 'sons\\incorrecte.au', 'sons/fi.au'];

// The editor's package of the sheet and its sounds, unzipped where the host serves it; the
// manifest's mastery score.
async function installPackage(name, passMark) {
  const { playerDir } = support.installed();
  const sheet = {
    bytes: new Uint8Array(fs.readFileSync(path.join(stage.site, SHEET))),
    name: SHEET,
    media: SOUNDS.map(function (written) {
      return { path: written, bytes: new Uint8Array(fs.readFileSync(path.join(stage.site, written.replace('\\', '/')))), type: 'audio/basic' };
    }),
    missing: [],
  };
  const zip = await ScormPackage.build(support.playerFiles(playerDir), sheet, passMark);
  const entries = support.zipEntries(zip);
  assert.deepEqual(entries.map(function (e) { return e.name; }), ['imsmanifest.xml', 'index.html']);
  fs.mkdirSync(path.join(platform.root, name));
  for (const entry of entries) fs.writeFileSync(path.join(platform.root, name, entry.name), entry.bytes);
  const mastery = /<adlcp:masteryscore>(\d+)<\/adlcp:masteryscore>/.exec(Buffer.from(entries[0].bytes).toString('utf8'));
  return mastery ? mastery[1] : null;
}

const ROWS = [
  { name: 'no-mark', passMark: null, status: 'completed' },
  { name: 'mark-80', passMark: 80, status: 'failed' },
  { name: 'mark-70', passMark: 70, status: 'passed' },
];

for (const row of ROWS) {
  test('the editor\'s SCORM package, ' + row.name + ': score 75 and «' + row.status + '» committed at the end', async function () {
    const mastery = await installPackage(row.name, row.passMark);
    assert.equal(mastery, row.passMark === null ? null : String(row.passMark));
    const { page, frame } = await platform.visit(row.name, {}, mastery);
    await playCapitals(frame, true);
    const core = await platform.committedAfter(row.name, 0);
    assert.equal(String(core.score.raw), '75');
    assert.equal(core.lesson_status, row.status);
    await h.closePage(page);
  });
}
