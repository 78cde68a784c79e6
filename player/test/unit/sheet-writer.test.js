'use strict';
// Every golden sheet a wizard writes, from its record written by hand beside it: the same bytes.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const SheetWriter = require('../../js/format/sheet-writer.js');

const FIXTURES = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures');
const RECORDS = path.join(FIXTURES, 'records');
const WRITERS = { relacions: SheetWriter.relationSheet, test: SheetWriter.testSheet, text: SheetWriter.hiddenTextSheet };

for (const file of fs.readdirSync(RECORDS).filter(function (f) { return f.endsWith('.json'); }).sort()) {
  const sheet = file.replace(/\.json$/, '.htm');
  test(sheet + ' comes out of its record byte for byte', function () {
    const record = JSON.parse(fs.readFileSync(path.join(RECORDS, file), 'utf8'));
    const written = WRITERS[record.kind](record);
    assert.ok(written instanceof Uint8Array);
    const golden = fs.readFileSync(path.join(FIXTURES, sheet));
    let at = 0;
    while (at < golden.length && written[at] === golden[at]) at++;
    assert.strictEqual(at, Math.max(golden.length, written.length), 'first difference at byte ' + at + ': ' +
      JSON.stringify(Buffer.from(written.subarray(at, at + 40)).toString('latin1')) + ' for ' +
      JSON.stringify(golden.subarray(at, at + 40).toString('latin1')));
  });
}

test('a record the desktop refuses throws its reason, and the record is left as it was', function () {
  const record = { NumBotons: 7, ContingutEsquerra: 1, ContingutDreta: 1 };
  const before = JSON.stringify(record);
  assert.throws(function () { SheetWriter.relationSheet(record); },
    { name: 'Error', message: 'les dades de la fitxa no són vàlides: NumBotons val 7 i ha de ser un nombre enter de 2 a 6' });
  assert.strictEqual(JSON.stringify(record), before);
});

// Textes and NumSalts as the desktop's text screen sets them: every break CR LF, each counted.
[
  ['no break', 'un gat', 0],
  ['CR LF', 'a\r\nb', 1],
  ['lone LF and lone CR', 'a\nb\rc', 2],
  ['CR CR LF LF', '\r\r\n\n', 3],
  ['breaks at both ends', '\r\nmig\n', 2],
].forEach(function (row) {
  test('countLineBreaks: ' + row[0], function () {
    assert.strictEqual(SheetWriter.countLineBreaks(row[1]), row[2]);
  });
});

test('a hidden text leaves its record unmarked: the same record writes the same page twice', function () {
  const record = { Textes: 'El gat\nmenja', NumSalts: 1, Paraules: ['menja'], Punters: [7] };
  const first = SheetWriter.hiddenTextSheet(record);
  assert.deepStrictEqual(record, { Textes: 'El gat\nmenja', NumSalts: 1, Paraules: ['menja'], Punters: [7] });
  assert.deepStrictEqual(SheetWriter.hiddenTextSheet(record), first);
  // The lone line feed got its CR, was marked, and moved the offset after it by one.
  const page = Buffer.from(first).toString('latin1');
  assert.ok(page.includes('VALUE="El gat\r~menja"'), page);
  assert.ok(page.includes('<PARAM NAME=Punters1 VALUE=8>'), page);
});
