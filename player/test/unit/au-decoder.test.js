'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const AuDecoder = require('../../js/au-decoder.js');

const fixture = function (name) { return new Uint8Array(fs.readFileSync(path.join(__dirname, 'fixtures', name))); };

// A header as the format gives it: ".snd", data offset, data size, encoding, rate, channels.
function au(encoding, channels, samples, options) {
  const o = options || {};
  const offset = o.offset === undefined ? 24 : o.offset;
  const bytes = new Uint8Array(Math.max(offset, 24) + samples.length);
  const v = new DataView(bytes.buffer);
  v.setUint32(0, 0x2e736e64);
  v.setUint32(4, offset);
  v.setUint32(8, o.size === undefined ? samples.length : o.size);
  v.setUint32(12, encoding);
  v.setUint32(16, o.rate === undefined ? 8000 : o.rate);
  v.setUint32(20, channels);
  bytes.set(samples, Math.max(offset, 24));
  return o.cut === undefined ? bytes : bytes.subarray(0, o.cut);
}

function near(actual, expected, why) {
  assert.strictEqual(actual.length, expected.length, why + ': sample count');
  for (let i = 0; i < expected.length; i++) {
    assert.ok(Math.abs(actual[i] - expected[i]) < 1e-6, why + ': sample ' + i + ' is ' + actual[i] + ', not ' + expected[i]);
  }
}

test('hand-made files: mu-law mono, 16-bit stereo with an annotation and a cut frame', function () {
  const mu = AuDecoder.decode(fixture('mulaw-mono.au'));
  assert.strictEqual(mu.sampleRate, 8000);
  assert.strictEqual(mu.channels.length, 1);
  near(mu.channels[0], [0, 0, -32124 / 32768, 32124 / 32768], 'mu-law');

  const pcm = AuDecoder.decode(fixture('pcm16-stereo.au'));
  assert.strictEqual(pcm.sampleRate, 11025);
  assert.strictEqual(pcm.channels.length, 2);
  near(pcm.channels[0], [32767 / 32768, 1 / 32768], 'left');
  near(pcm.channels[1], [-1, -1 / 32768], 'right');
});

const ENCODINGS = [
  // [why, encoding, channels, sample bytes, expected channels]
  ['mu-law, the segment ends', 1, 1, [0xff, 0x7f, 0x00, 0x80, 0xfe, 0x7e, 0xef], [[0, 0, -32124 / 32768, 32124 / 32768, 8 / 32768, -8 / 32768, 132 / 32768]]],
  ['A-law, the segment ends', 27, 1, [0xd5, 0x55, 0xaa, 0x2a], [[8 / 32768, -8 / 32768, 32256 / 32768, -32256 / 32768]]],
  ['linear 8-bit, signed', 2, 1, [0x00, 0x7f, 0x80, 0xff], [[0, 127 / 128, -1, -1 / 128]]],
  ['linear 16-bit, big-endian', 3, 1, [0x00, 0x00, 0x40, 0x00, 0xc0, 0x00], [[0, 0.5, -0.5]]],
  ['linear 24-bit', 4, 1, [0x7f, 0xff, 0xff, 0x80, 0x00, 0x00, 0x00, 0x00, 0x01], [[8388607 / 8388608, -1, 1 / 8388608]]],
  ['linear 32-bit', 5, 1, [0x40, 0, 0, 0, 0x80, 0, 0, 0], [[0.5, -1]]],
  ['stereo is interleaved', 2, 2, [0x40, 0xc0, 0x20, 0xe0], [[0.5, 0.25], [-0.5, -0.25]]],
];

for (const [why, encoding, channels, samples, expected] of ENCODINGS) {
  test('every encoding, mono and stereo: ' + why, function () {
    const bytes = au(encoding, channels, samples, { rate: 44100 });
    assert.ok(AuDecoder.isAu(bytes), why);
    const d = AuDecoder.decode(bytes);
    assert.strictEqual(d.sampleRate, 44100, why);
    assert.strictEqual(d.channels.length, expected.length, why);
    expected.forEach(function (c, i) { near(d.channels[i], c, why + ', channel ' + i); });
  });
}

const SIZES = [
  ['size 0xFFFFFFFF', au(3, 1, [0x40, 0, 0x20, 0], { size: 0xffffffff }), [0.5, 0.25]],
  ['size larger than the file', au(3, 1, [0x40, 0, 0x20, 0], { size: 1000 }), [0.5, 0.25]],
  ['a half sample at the end', au(3, 1, [0x40, 0, 0x20], { size: 4 }), [0.5]],
  ['size shorter than the file', au(2, 1, [0x40, 0x20, 0x10], { size: 2 }), [0.5, 0.25]],
  ['data after an annotation', au(2, 1, [0x40], { offset: 28 }), [0.5]],
];

for (const [why, bytes, expected] of SIZES) {
  test('data size: unknown runs to the end, a cut file keeps what it has: ' + why, function () {
    near(AuDecoder.decode(bytes).channels[0], expected, why);
  });
}

const NOT_AU = [
  ['empty', new Uint8Array(0)],
  ['a cut magic', Uint8Array.of(0x2e, 0x73, 0x6e)],
  ['a WAVE file', Uint8Array.from('RIFF....WAVE', function (c) { return c.charCodeAt(0); })],
  ['the magic reversed', Uint8Array.of(0x64, 0x6e, 0x73, 0x2e)],
];

for (const [why, bytes] of NOT_AU) {
  test('not an AU file: ' + why, function () {
    assert.strictEqual(AuDecoder.isAu(bytes), false);
    assert.throws(function () { AuDecoder.decode(bytes); }, /no és un so AU/);
  });
}

test('not an AU file: null', function () {
  assert.strictEqual(AuDecoder.isAu(null), false);
});

const MALFORMED = [
  ['header cut short', au(1, 1, [0xff], { cut: 20 }), /massa curt/],
  ['unknown encoding', au(23, 1, [0xff]), /codificació 23/],
  ['no channels', au(1, 0, [0xff]), /té 0 canals/],
  ['rate 0', au(1, 1, [0xff], { rate: 0 }), /0 Hz/],
  ['data offset inside the header', au(1, 1, [0xff], { offset: 8 }), /comencen al byte 8/],
  ['data offset past the end', au(1, 1, [0xff], { offset: 99, cut: 30 }), /comencen al byte 99, però el fitxer en té 30/],
  ['no samples', au(3, 1, [0x40]), /cap mostra/],
];

for (const [why, bytes, message] of MALFORMED) {
  test('a malformed header throws a Catalan message: ' + why, function () {
    assert.throws(function () { AuDecoder.decode(bytes); }, message, why);
  });
}

const RATES = [
  [1, /freqüència de mostreig de 1 Hz, i els navegadors només fan sonar sons de 3\.000 Hz a 768\.000 Hz\./],
  [2999, /de 2\.999 Hz,/],
  [3000, null],
  [768000, null],
  [768001, /de 768\.001 Hz,/],
  [0xffffffff, /de 4\.294\.967\.295 Hz,/],
];

for (const [rate, refusal] of RATES) {
  test('sample rates Web Audio cannot take are refused, in Catalan, with the range: ' + rate + ' Hz', function () {
    const bytes = au(1, 1, [0xff, 0x7f], { rate: rate });
    if (refusal) assert.throws(function () { AuDecoder.decode(bytes); }, refusal, String(rate));
    else assert.strictEqual(AuDecoder.decode(bytes).sampleRate, rate);
  });
}
