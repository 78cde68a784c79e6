// The CRC-32 of zip entries (the reflected polynomial 0xEDB88320), a byte at a time from a
// table made once.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'Crc32', [], function () {
  'use strict';

  const TABLE = (function () {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  // The CRC carried on over bytes: start with 0, hand each result to the next call.
  function update(crc, bytes) {
    let c = ~crc;
    for (let i = 0; i < bytes.length; i++) c = TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return ~c >>> 0;
  }

  function of(bytes) {
    return update(0, bytes);
  }

  return { of: of, update: update };
});
