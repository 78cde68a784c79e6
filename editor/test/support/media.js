'use strict';
// Tiny images and sounds written byte by byte, each a real file of its kind.

const h = require('../../../player/test/browser/harness.js');

// A 1×1 GIF.
function gif() {
  return Buffer.from('47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b', 'hex');
}

// A short 8-bit mono PCM WAV: a square wave.
function wav(samples) {
  const n = samples || 64;
  const head = Buffer.alloc(44);
  head.write('RIFF', 0, 'latin1');
  head.writeUInt32LE(36 + n, 4);
  head.write('WAVEfmt ', 8, 'latin1');
  head.writeUInt32LE(16, 16);
  head.writeUInt16LE(1, 20); // PCM
  head.writeUInt16LE(1, 22); // mono
  head.writeUInt32LE(8000, 24);
  head.writeUInt32LE(8000, 28);
  head.writeUInt16LE(1, 32);
  head.writeUInt16LE(8, 34);
  head.write('data', 36, 'latin1');
  head.writeUInt32LE(n, 40);
  const body = Buffer.alloc(n);
  for (let i = 0; i < n; i++) body[i] = (i >> 3) & 1 ? 0xc0 : 0x40;
  return Buffer.concat([head, body]);
}

function png(rgb) {
  return h.png(8, 6, rgb || [230, 140, 40]);
}

function au() {
  return h.auTone(440, 0.05);
}

module.exports = { gif, wav, png, au, handSheet: h.handSheet };
