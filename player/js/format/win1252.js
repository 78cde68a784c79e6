// Windows-1252 to a string. The platform's own decoder is used where it gives our table's
// character for every byte, checked once at start: browsers do, and are several times faster;
// node's keeps 0x80 to 0x9F as C1 controls, so there our table decides.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'Win1252', [], function (root) {
  'use strict';

  // 0x80 to 0x9F; the five bytes the code page leaves undefined keep their own code point.
  const HIGH_CONTROLS = [
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
    0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
    0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
    0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
  ];

  const TABLE = new Uint16Array(256);
  for (let b = 0; b < 256; b++) TABLE[b] = b;
  for (let b = 0; b < 32; b++) TABLE[0x80 + b] = HIGH_CONTROLS[b];

  const CHUNK = 8192;

  // UTF-16 units to a string: one native call when the platform has a UTF-16 decoder and
  // stores the units little-endian, else String.fromCharCode in chunks.
  const utf16 = (function () {
    try {
      const littleEndian = new Uint8Array(new Uint16Array([1]).buffer)[0] === 1;
      if (littleEndian && typeof root.TextDecoder === 'function') {
        const decoder = new root.TextDecoder('utf-16le');
        if (decoder.decode(new Uint16Array([0x20ac, 0x41])) === '\u20acA') {
          return function (units) { return decoder.decode(units); };
        }
      }
    } catch (e) { /* no usable decoder: the fallback below */ }
    return function (units) {
      const parts = [];
      for (let i = 0; i < units.length; i += CHUNK) {
        parts.push(String.fromCharCode.apply(null, units.subarray(i, i + CHUNK)));
      }
      return parts.join('');
    };
  })();

  // A Uint8Array over the bytes of an ArrayBuffer or any view, copying nothing.
  function toBytes(input) {
    if (input instanceof Uint8Array) return input;
    if (input instanceof ArrayBuffer) return new Uint8Array(input);
    if (ArrayBuffer.isView(input)) return new Uint8Array(input.buffer, input.byteOffset, input.byteLength);
    throw new TypeError('Win1252.decode needs bytes');
  }

  // Our table, four bytes at a time.
  function decodeByTable(input) {
    const bytes = toBytes(input);
    const n = bytes.length;
    const units = new Uint16Array(n);
    units.set(bytes); // every byte outside 0x80..0x9F is its own code point
    // Only bytes with the high bit can differ; look at them four at a time.
    let i = Math.min(n, (4 - (bytes.byteOffset & 3)) & 3);
    for (let j = 0; j < i; j++) units[j] = TABLE[bytes[j]];
    const words = (n - i) >> 2;
    const packed = words > 0 ? new Uint32Array(bytes.buffer, bytes.byteOffset + i, words) : null;
    for (let k = 0; k < words; k++) {
      if ((packed[k] & 0x80808080) !== 0) {
        const j = i + (k << 2);
        units[j] = TABLE[bytes[j]];
        units[j + 1] = TABLE[bytes[j + 1]];
        units[j + 2] = TABLE[bytes[j + 2]];
        units[j + 3] = TABLE[bytes[j + 3]];
      }
    }
    for (i += words << 2; i < n; i++) units[i] = TABLE[bytes[i]];
    return utf16(units);
  }

  // A decode by the platform's Decoder when it agrees with the table on all 256 bytes, else null.
  function platformDecode(Decoder) {
    try {
      if (typeof Decoder !== 'function') return null;
      const decoder = new Decoder('windows-1252');
      const all = new Uint8Array(256);
      for (let b = 0; b < 256; b++) all[b] = b;
      const got = decoder.decode(all);
      if (got.length !== 256) return null;
      for (let b = 0; b < 256; b++) if (got.charCodeAt(b) !== TABLE[b]) return null;
      return function (input) { return decoder.decode(toBytes(input)); };
    } catch (e) {
      return null; // no such decoder here
    }
  }

  // The decoder for a platform whose TextDecoder is Decoder; tests give their own.
  function using(Decoder) {
    const platform = platformDecode(Decoder);
    return { decode: platform || decodeByTable, usesPlatform: platform !== null };
  }

  const chosen = using(root.TextDecoder);
  return { decode: chosen.decode, usesPlatform: chosen.usesPlatform, decodeByTable: decodeByTable, using: using,
           toBytes: toBytes };
});
