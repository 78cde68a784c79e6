'use strict';
// The rules table the desktop's rules run too (hidden-word refusals, record checks), and the
// hidden words kept as the desktop's text screen keeps them.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const HiddenWordRule = require('../../js/format/hidden-word-rule.js');
const RecordCheck = require('../../js/format/record-check.js');
const SheetWriter = require('../../js/format/sheet-writer.js');

const TABLE = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', '..', 'tests', 'fixtures', 'format', 'rules.json'), 'utf8'));
const CHECKS = { relacions: RecordCheck.relation, test: RecordCheck.test, text: RecordCheck.hiddenText };
const WRITERS = { relacions: SheetWriter.relationSheet, test: SheetWriter.testSheet, text: SheetWriter.hiddenTextSheet };

for (const row of TABLE.outerBlanks) {
  test('outer blanks, ' + row.name, function () {
    assert.deepStrictEqual(HiddenWordRule.trimSelection(row.selected, 0, row.selected.length),
      { start: row.start, length: row.length });
  });
}

for (const row of TABLE.hiddenWord) {
  test('hidden word, ' + row.name, function () {
    assert.strictEqual(HiddenWordRule.check(row.selected, row.length), row.refusal);
  });
}

for (const row of TABLE.recordCheck) {
  test('record check, ' + row.name, function () {
    assert.strictEqual(CHECKS[row.kind](row.record), row.refusal);
    if (row.refusal === null) assert.ok(WRITERS[row.kind](row.record) instanceof Uint8Array);
    else assert.throws(function () { WRITERS[row.kind](row.record); }, { message: row.refusal });
  });
}

test('record check: a count that is not a number is named so', function () {
  assert.strictEqual(RecordCheck.relation({ NumBotons: NaN, ContingutEsquerra: 1, ContingutDreta: 1 }),
    'les dades de la fitxa no són vàlides: NumBotons val NaN (no és un nombre) i ha de ser un nombre enter de 2 a 6');
  assert.strictEqual(RecordCheck.test({ NumPreguntes: -Infinity }),
    'les dades de la fitxa no són vàlides: NumPreguntes val menys infinit i ha de ser un nombre enter de 1 a 20');
});

// [name, text, start, length, the selection left]
[
  ['no blank to leave out', 'el gat menja', 3, 3, { start: 3, length: 3 }],
  ['a trailing blank', 'el gat menja', 3, 4, { start: 3, length: 3 }],
  ['blanks both sides', 'el  gat  menja', 2, 7, { start: 4, length: 3 }],
  ['blanks only, kept for the rule', 'a    b', 1, 4, { start: 1, length: 4 }],
  ['a blank inside stays', 'el gat menja', 0, 6, { start: 0, length: 6 }],
  ['a tab or a break is no blank', 'a\tgat\n', 1, 5, { start: 1, length: 5 }],
  ['past the end', 'gat ', 0, 99, { start: 0, length: 3 }],
].forEach(function (row) {
  test('trimSelection: ' + row[0], function () {
    assert.deepStrictEqual(HiddenWordRule.trimSelection(row[1], row[2], row[3]), row[4]);
  });
});

test('hideWord keeps the words in the order hidden, CR LF in words and offsets, as the desktop', function () {
  const box = 'El gat\nmenja peix.\nEl gat dorm.';
  const record = { Paraules: ['vell'], Punters: [99], SeguentParaula: 1 };
  assert.strictEqual(HiddenWordRule.hideWord(record, box, 25, 5), null); // " dorm" trimmed
  assert.strictEqual(HiddenWordRule.hideWord(record, box, 3, 3), null);
  assert.strictEqual(HiddenWordRule.hideWord(record, box, 3, 3), null); // twice, twice listed
  assert.strictEqual(HiddenWordRule.hideWord(record, box, 3, 9), null); // over the break
  assert.deepStrictEqual(record, { Paraules: ['dorm', 'gat', 'gat', 'gat\r\nmenja'], Punters: [28, 3, 3, 3], SeguentParaula: 5 });
  assert.strictEqual(HiddenWordRule.hideWord(record, box, 0, 6), HiddenWordRule.MESSAGES.blankInside);
  assert.strictEqual(HiddenWordRule.hideWord(record, box, 4, 1), HiddenWordRule.MESSAGES.tooShort);
  assert.strictEqual(HiddenWordRule.hideWord(record, box, 2, 1), HiddenWordRule.MESSAGES.blankInside); // a blank alone
  assert.strictEqual(HiddenWordRule.hideWord(record, box, 2, 0), HiddenWordRule.MESSAGES.noSelection);
  assert.strictEqual(record.SeguentParaula, 5, 'a refusal changes nothing');

  assert.strictEqual(HiddenWordRule.removeWord(record, 1), null);
  assert.deepStrictEqual(record, { Paraules: ['dorm', 'gat', 'gat\r\nmenja'], Punters: [28, 3, 3], SeguentParaula: 4 });
  assert.strictEqual(HiddenWordRule.removeWord(record, 3), HiddenWordRule.MESSAGES.noWordChosen);
  assert.strictEqual(HiddenWordRule.removeWord(record, -1), HiddenWordRule.MESSAGES.noWordChosen);

  // What the editor then writes: the box's text CR LF, its breaks counted.
  const textes = HiddenWordRule.boxText(box);
  const page = Buffer.from(SheetWriter.hiddenTextSheet(Object.assign({ Textes: textes, NumSalts: SheetWriter.countLineBreaks(textes) }, record))).toString('latin1');
  assert.ok(page.includes('VALUE="El gat\r~menja peix.\r~El gat dorm."'), page);
  assert.ok(page.includes('<PARAM NAME=Paraules1 VALUE="dorm">\r\n                <PARAM NAME=Punters1 VALUE=28>'), page);
});

test('hideWord refuses a 101st word', function () {
  const record = { Paraules: new Array(100).fill('gat'), Punters: new Array(100).fill(0) };
  assert.strictEqual(HiddenWordRule.hideWord(record, 'gat', 0, 3), 'No es poden amagar més de 100 paraules!!!');
  assert.strictEqual(record.Paraules.length, 100);
});
