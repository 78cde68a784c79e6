'use strict';
// The table of scripted streams the desktop's draw runs too: the same orders, the same values
// read, and the right column never in the left one's order.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const PairDraw = require('../../js/format/pair-draw.js');

const TABLE = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures', 'format', 'pair-draws.json');
const ROWS = JSON.parse(fs.readFileSync(TABLE, 'utf8')).rows;

// The values in turn; one more than the stream holds is a fault.
function scripted(values) {
  const stream = { read: 0 };
  stream.next = function () {
    assert.ok(stream.read < values.length, 'the draw read past its stream');
    return values[stream.read++];
  };
  return stream;
}

for (const row of ROWS) {
  test(row.name, function () {
    const stream = scripted(row.stream);
    assert.deepStrictEqual(PairDraw.drawOrders(row.pairs, stream.next), { left: row.left, right: row.right });
    assert.strictEqual(stream.read, row.stream.length, 'values read');
    if (row.plainRight) {
      assert.deepStrictEqual(PairDraw.shufflePairs(row.pairs, scripted(row.stream).next),
        { left: row.left, right: row.plainRight });
    }
  });
}

test('cryptoRandom gives single-precision values in [0, 1), 24 bits each', function () {
  const edges = [0, 0xff, 0x100, 0xffffffff, 0x80000000];
  let call = 0;
  const source = { getRandomValues: function (words) { for (let i = 0; i < words.length; i++) words[i] = edges[(call + i) % edges.length]; call += words.length; return words; } };
  const next = PairDraw.cryptoRandom(source);
  const values = [next(), next(), next(), next(), next()];
  assert.deepStrictEqual(values, [0, 0, 1 / 16777216, 16777215 / 16777216, 0.5]);
  for (const v of values) assert.strictEqual(Math.fround(v), v);
  const real = PairDraw.cryptoRandom();
  for (let i = 0; i < 2000; i++) {
    const v = real();
    assert.ok(v >= 0 && v < 1 && Math.fround(v) === v, String(v));
  }
});

test('drawn with the system\'s randomness, every order is 1..n and the columns always differ', function () {
  const next = PairDraw.cryptoRandom();
  for (let n = 2; n <= 6; n++) {
    for (let k = 0; k < 500; k++) {
      const orders = PairDraw.drawOrders(n, next);
      const sorted = function (a) { return a.slice().sort(function (x, y) { return x - y; }); };
      const all = Array.from({ length: n }, function (_, i) { return i + 1; });
      assert.deepStrictEqual(sorted(orders.left), all);
      assert.deepStrictEqual(sorted(orders.right), all);
      assert.notDeepStrictEqual(orders.left, orders.right);
    }
  }
});

test('a count out of range draws only the slots it can: one pair never loops, none draws nothing', function () {
  const next = PairDraw.cryptoRandom();
  assert.deepStrictEqual(PairDraw.drawOrders(1, next), { left: [1], right: [1] });
  assert.deepStrictEqual(PairDraw.drawOrders(NaN, next), { left: [], right: [] });
  assert.strictEqual(PairDraw.drawOrders(1e10, next).left.length, 6);
  assert.strictEqual(PairDraw.drawOrders(2.7, next).left.length, 2);
});
