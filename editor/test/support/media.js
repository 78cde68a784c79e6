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

// A 4×4 square drawn as markup, after an XML declaration.
function svg() {
  return Buffer.from('<?xml version="1.0" encoding="UTF-8"?>\n' +
    '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>\n', 'utf8');
}

// The start of an MPEG-4 audio file: its file-type box, then an empty media-data box.
function m4a() {
  return Buffer.concat([Buffer.from('00000018', 'hex'), Buffer.from('ftypM4A ', 'latin1'), Buffer.alloc(4),
    Buffer.from('M4A isom', 'latin1'), Buffer.from('00000008', 'hex'), Buffer.from('mdat', 'latin1')]);
}

// The first page header of an Ogg stream.
function ogg() {
  return Buffer.concat([Buffer.from('OggS', 'latin1'), Buffer.from([0, 2]), Buffer.alloc(22)]);
}

// A 1×1 24-bit BMP.
function bmp() {
  return Buffer.from('424d3a0000000000000036000000280000000100000001000000010018000000000004000000130b0000130b000000000000000000000000ff00', 'hex');
}

// A file of size bytes that starts with head and holds nothing after it, sparse on disk.
function sparse(head, size) {
  return { head: head, size: size };
}

module.exports = { gif, wav, png, au, svg, m4a, ogg, bmp, sparse, handSheet: h.handSheet };
