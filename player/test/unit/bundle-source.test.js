'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const BundleSource = require('../../js/bundle-source.js');

const SHEET = fs.readFileSync(path.join(__dirname, 'fixtures', 'older-text.htm'));

// A document holding one element by id, as the page's data block is found.
function docWith(id, tagName, text) {
  return {
    getElementById: function (wanted) {
      return wanted === id ? { tagName: tagName, textContent: text } : null;
    },
  };
}

function block(data) {
  return JSON.stringify(data).replace(/</g, '\\u003c');
}

test('a page without the block is a plain player', function () {
  assert.strictEqual(BundleSource.read(docWith('altre', 'SCRIPT', '{}')), null);
  assert.strictEqual(BundleSource.read(docWith(BundleSource.ELEMENT_ID, 'DIV', '{}')), null);
});

const BROKEN = [
  '', 'no és JSON', '{}', block({ sheet: 'AAAA' }), block({ sheet: '%%%', media: [] }), 'null',
];

for (const text of BROKEN) {
  test('a block that is not ours is reported, never thrown: ' + JSON.stringify(text), function () {
    const got = BundleSource.read(docWith(BundleSource.ELEMENT_ID, 'SCRIPT', text));
    assert.ok(got && /malmesa/.test(got.error), JSON.stringify(text));
  });
}

test('the block gives the sheet read from its own bytes, its media by the paths as written, its pass mark', async function () {
  const media = [
    { path: 'C:\\sons\\bé.au', bytes: Buffer.from('.snd so').toString('base64') },
    { path: '<imatges>/gat 1.SVG', bytes: Buffer.from('<svg/>').toString('base64') },
  ];
  const text = block({ format: 1, name: 'fitxa.htm', passMark: 70, sheet: SHEET.toString('base64'), media: media });
  const got = BundleSource.read(docWith(BundleSource.ELEMENT_ID, 'SCRIPT', text));
  assert.strictEqual(got.error, undefined);
  assert.strictEqual(got.name, 'fitxa.htm');
  assert.strictEqual(got.result.kind, 'text');
  assert.deepStrictEqual(got.result, require('../../js/format/sheet-reader.js').read(new Uint8Array(SHEET)));
  assert.deepStrictEqual(got.files.map(function (f) { return f.path; }), ['C:\\sons\\bé.au', '<imatges>/gat 1.SVG']);
  assert.strictEqual(Buffer.from(await got.files[0].file.arrayBuffer()).toString(), '.snd so');
  assert.strictEqual(got.files[1].file.type, 'image/svg+xml', 'an SVG from a blob: address needs its type');
  assert.deepStrictEqual(BundleSource.exported(), { name: 'fitxa.htm', passMark: 70 });
});

const PASS_MARKS = [[null, null], [0, 0], [100, 100], [101, null], [-1, null], ['70', null], [7.5, null]];

for (const [mark, kept] of PASS_MARKS) {
  test('a pass mark of ' + JSON.stringify(mark) + ' is kept as ' + JSON.stringify(kept), function () {
    const other = block({ name: 'x', passMark: mark, sheet: SHEET.toString('base64'), media: [] });
    assert.strictEqual(BundleSource.read(docWith(BundleSource.ELEMENT_ID, 'SCRIPT', other)).passMark, kept, String(mark));
  });
}
