'use strict';
// The table of edge-case pages that the program's reader runs too: both must give its outcome.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const SheetReader = require('../../js/format/sheet-reader.js');

const FOLDER = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures', 'edge-pages');
const CASES = JSON.parse(fs.readFileSync(path.join(FOLDER, 'cases.json'), 'utf8')).cases;

for (const row of CASES) {
  const expected = Object.assign({}, row, (row.readers && row.readers.player) || {});
  test(row.page + ': ' + expected.outcome, function () {
    const r = SheetReader.read(fs.readFileSync(path.join(FOLDER, row.page)));
    const told = r.problems.join('\n');
    if (expected.outcome === 'refused') {
      assert.strictEqual(r.fatal, true, told);
      assert.strictEqual(r.sheet, null);
      assert.ok(told.includes(expected.reason), told);
      return;
    }
    assert.strictEqual(r.fatal, false, told);
    if (expected.outcome === 'read') assert.deepStrictEqual(r.problems, []);
    else assert.ok(told.includes(expected.reason), told);
    if (expected.title !== undefined) assert.strictEqual(r.title, expected.title);
  });
}
