'use strict';
// What the share buttons hand the builders and ask of the teacher: the draft's files under the
// paths the sheet names them by, what will be missing, the pass mark as the program reads it,
// the names the program suggests, and warnings kept to a screenful.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const ShareActions = require('../../js/share-actions.js');

const FIXTURES = path.resolve(__dirname, '..', '..', '..', 'tests', 'fixtures');
// Names "imatges\gat 1.gif", "imatges\gos.gif", "bé.au" and "fi.au".
const SHEET = new Uint8Array(fs.readFileSync(path.join(FIXTURES, 'relations-two-pairs.htm')));

function file(path, text) {
  return { path: path, type: 'image/gif', blob: new Blob([text]) };
}

test('the draft\'s files go in under the paths the sheet writes, picked ones by their file name', async function () {
  const sheet = { name: 'carpeta/Animals.htm', bytes: SHEET,
    media: [file('gat 1.gif', 'gat'), file('fi.au', 'fi'), file('imatges\\gos.png', 'not named'), file('altre.gif', 'x')] };
  const bundle = await ShareActions.bundleOf(sheet);
  assert.equal(bundle.name, 'Animals.htm');
  assert.equal(bundle.bytes, SHEET);
  assert.deepEqual(bundle.media.map(function (m) { return [m.path, Buffer.from(m.bytes).toString(), m.type]; }),
    [['imatges\\gat 1.gif', 'gat', 'image/gif'], ['fi.au', 'fi', 'image/gif']]);
  assert.deepEqual(ShareActions.missingMedia(sheet), ['imatges\\gos.gif', 'bé.au']);
});

const PASS_MARKS = [
  ['', null], ['   ', null], ['0', 0], [' 70 ', 70], ['100', 100], ['007', 7],
  ['101', undefined], ['-1', undefined], ['7,5', undefined], ['7.5', undefined], ['1e2', undefined],
  ['50%', undefined], ['\u0663', undefined], ['99999999999999999999', undefined],
];
for (const [typed, mark] of PASS_MARKS) {
  test('the pass mark typed as ' + JSON.stringify(typed) + ' is ' + mark, function () {
    assert.equal(ShareActions.readPassMark(typed), mark);
  });
}

const NAMES = [
  ['Relacio1.html', '-pagina', 'html', 'Relacio1-pagina.html'],
  ['Relacio2.htm', '-scorm', 'zip', 'Relacio2-scorm.zip'],
  ['fitxa.v2.html', '-pagina', 'html', 'fitxa.v2-pagina.html'],
  ['Fitxa', '-scorm', 'zip', 'Fitxa-scorm.zip'],
  ['C:\\Fitxes\\Test1.html', '-pagina', 'html', 'Test1-pagina.html'],
];
for (const [sheet, ending, extension, want] of NAMES) {
  test('an export of ' + sheet + ' is offered as ' + want, function () {
    assert.equal(ShareActions.exportName(sheet, ending, extension), want);
  });
}

test('warnings are cut to fifteen lines of at most 300 characters', function () {
  const warnings = Array.from({ length: 17 }, function (_, i) { return 'avís ' + i; });
  warnings[0] = 'x'.repeat(301);
  const lines = ShareActions.warningText(warnings).split('\n');
  assert.equal(lines.length, 16);
  assert.equal(lines[0], 'x'.repeat(300) + '…');
  assert.equal(lines[14], 'avís 14');
  assert.equal(lines[15], '… i 2 avisos més.');
});
