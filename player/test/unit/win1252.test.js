'use strict';
const test = require('node:test');
const assert = require('node:assert');
const Win1252 = require('../../js/format/win1252.js');

// 0x80 to 0x9F as Windows-1252 maps them; the five bytes it leaves undefined keep their own code point.
const HIGH_CONTROLS = [
  [0x80, '\u20ac'], [0x81, '\u0081'], [0x82, '\u201a'], [0x83, '\u0192'],
  [0x84, '\u201e'], [0x85, '\u2026'], [0x86, '\u2020'], [0x87, '\u2021'],
  [0x88, '\u02c6'], [0x89, '\u2030'], [0x8a, '\u0160'], [0x8b, '\u2039'],
  [0x8c, '\u0152'], [0x8d, '\u008d'], [0x8e, '\u017d'], [0x8f, '\u008f'],
  [0x90, '\u0090'], [0x91, '\u2018'], [0x92, '\u2019'], [0x93, '\u201c'],
  [0x94, '\u201d'], [0x95, '\u2022'], [0x96, '\u2013'], [0x97, '\u2014'],
  [0x98, '\u02dc'], [0x99, '\u2122'], [0x9a, '\u0161'], [0x9b, '\u203a'],
  [0x9c, '\u0153'], [0x9d, '\u009d'], [0x9e, '\u017e'], [0x9f, '\u0178'],
];

for (const [byte, expected] of HIGH_CONTROLS) {
  test('every byte from 0x80 to 0x9F: ' + '0x' + byte.toString(16), function () {
    assert.strictEqual(Win1252.decode(Uint8Array.of(byte)), expected, 'byte 0x' + byte.toString(16));
  });
}

test('the bytes outside 0x80..0x9F are their own code point', function () {
  for (let byte = 0; byte < 256; byte++) {
    if (byte >= 0x80 && byte <= 0x9f) continue;
    assert.strictEqual(Win1252.decode(Uint8Array.of(byte)).charCodeAt(0), byte, 'byte 0x' + byte.toString(16));
  }
});

test('Catalan letters of a sheet', function () {
  // "França, l·l, què?" as a Windows-1252 writer stores it
  const bytes = Uint8Array.of(0x46, 0x72, 0x61, 0x6e, 0xe7, 0x61, 0x2c, 0x20, 0x6c, 0xb7, 0x6c, 0x2c,
    0x20, 0x71, 0x75, 0xe8, 0x3f, 0x20, 0x80);
  assert.strictEqual(Win1252.decode(bytes), 'França, l·l, què? €');
});

// The decoder reads four bytes at a time: every start and end position inside a buffer must give
// what a byte-by-byte decode gives.
test('any alignment and length gives the byte-by-byte result', function () {
  const all = new Uint8Array(256 * 3);
  for (let i = 0; i < all.length; i++) all[i] = (i * 7 + 3) & 0xff;
  const byteByByte = function (bytes) {
    let s = '';
    for (const b of bytes) s += b >= 0x80 && b <= 0x9f ? HIGH_CONTROLS[b - 0x80][1] : String.fromCharCode(b);
    return s;
  };
  for (let start = 0; start < 9; start++) {
    const ends = [];
    for (let end = start; end < start + 13; end++) ends.push(end); // shorter than one aligned word, and a few
    for (let end = all.length - 9; end <= all.length; end++) ends.push(end);
    for (const end of ends) {
      const view = all.subarray(start, end);
      assert.strictEqual(Win1252.decode(view), byteByByte(view), 'bytes ' + start + ' to ' + end);
    }
  }
  assert.strictEqual(Win1252.decode(new Uint8Array(0)), '');
});

test('takes an ArrayBuffer, a Uint8Array or a node Buffer', function () {
  const bytes = Uint8Array.of(0x41, 0x80, 0xe9);
  assert.strictEqual(Win1252.decode(bytes.buffer), 'A€é');
  assert.strictEqual(Win1252.decode(Buffer.from(bytes)), 'A€é');
});

// The platform's decoder is taken only where it gives our table's characters for all 256 bytes.
const byTable = function (bytes) { return Win1252.decodeByTable(bytes); };
const PLATFORMS = [
  ['a browser-like decoder that agrees', function () { this.decode = byTable; }, true],
  ['a node-like one keeping C1 controls', function () {
    this.decode = function (bytes) { return Buffer.from(bytes).toString('latin1'); };
  }, false],
  ['one without windows-1252', function () { throw new RangeError('unsupported encoding'); }, false],
  ['one that drops a byte', function () { this.decode = function (bytes) { return byTable(bytes.subarray(1)); }; }, false],
  ['no TextDecoder at all', undefined, false],
];
for (const [why, Decoder, agrees] of PLATFORMS) {
  test('platform decoder: ' + why, function () {
    let calls = 0;
    const Counted = Decoder && function (label) {
      assert.strictEqual(label, 'windows-1252');
      Decoder.call(this, label);
      const decode = this.decode;
      this.decode = function (bytes) { calls++; return decode(bytes); };
    };
    const chosen = Win1252.using(Counted);
    assert.strictEqual(chosen.usesPlatform, agrees);
    const before = calls;
    const bytes = Uint8Array.of(0x41, 0x80, 0x81, 0x9f, 0xe9);
    assert.strictEqual(chosen.decode(bytes), 'A\u20ac\u0081\u0178é');
    assert.strictEqual(calls > before, agrees, 'the platform decodes the page only when it agrees');
  });
}

test('node itself: the right characters whichever decoder it picked', function () {
  const all = new Uint8Array(256);
  for (let b = 0; b < 256; b++) all[b] = b;
  assert.strictEqual(Win1252.decode(all), Win1252.decodeByTable(all));
  assert.strictEqual(Win1252.using(globalThis.TextDecoder).usesPlatform, Win1252.usesPlatform);
});
