// A zip archive made in memory: each entry deflated through the browser's CompressionStream
// where it has one, and stored where it has none or where deflating would not make it smaller.
// No zip64: entries and the whole archive stay below 4 GiB, which a page never reaches.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'ZipWriter', ['Crc32'], function (root, needs) {
  'use strict';
  const { Crc32 } = needs;

  const STORED = 0;
  const DEFLATED = 8;
  const LIMIT = 0xffffffff;
  const TOO_BIG = 'El paquet faria més de 4 GB, i un fitxer zip no pot ser tan gran.';

  function canDeflate() {
    try {
      return typeof root.CompressionStream === 'function' && !!new root.CompressionStream('deflate-raw');
    } catch (e) {
      return false; // a browser that knows "deflate" but not "deflate-raw"
    }
  }

  async function deflated(bytes) {
    const stream = new root.Blob([bytes]).stream().pipeThrough(new root.CompressionStream('deflate-raw'));
    return new Uint8Array(await new root.Response(stream).arrayBuffer());
  }

  // MS-DOS time and date, in local time as zip tools show them.
  function dosTime(date) {
    const year = Math.min(Math.max(date.getFullYear(), 1980), 2107);
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  function header(size) {
    const bytes = new Uint8Array(size);
    return { bytes: bytes, view: new DataView(bytes.buffer) };
  }

  // entries: [{ name (ASCII), bytes: Uint8Array }], in archive order. options.deflate: false to
  // store every entry; options.date: the entries' time (now by default). Gives the zip's bytes.
  async function zip(entries, options) {
    const settings = options || {};
    const deflate = settings.deflate !== false && canDeflate();
    const stamp = dosTime(settings.date || new Date());
    const encoder = new root.TextEncoder();
    const parts = [];
    const central = [];
    let offset = 0;
    for (const entry of entries) {
      const name = encoder.encode(entry.name);
      const crc = Crc32.of(entry.bytes);
      let data = entry.bytes;
      let method = STORED;
      if (deflate) {
        const packed = await deflated(entry.bytes);
        if (packed.length < entry.bytes.length) {
          data = packed;
          method = DEFLATED;
        }
      }
      if (entry.bytes.length >= LIMIT || offset + 30 + name.length + data.length >= LIMIT) throw new Error(TOO_BIG);
      const version = method === DEFLATED ? 20 : 10;
      const local = header(30 + name.length);
      const v = local.view;
      v.setUint32(0, 0x04034b50, true);
      v.setUint16(4, version, true);
      v.setUint16(6, 0, true);
      v.setUint16(8, method, true);
      v.setUint16(10, stamp.time, true);
      v.setUint16(12, stamp.date, true);
      v.setUint32(14, crc, true);
      v.setUint32(18, data.length, true);
      v.setUint32(22, entry.bytes.length, true);
      v.setUint16(26, name.length, true);
      v.setUint16(28, 0, true);
      local.bytes.set(name, 30);
      parts.push(local.bytes, data);

      const record = header(46 + name.length);
      const c = record.view;
      c.setUint32(0, 0x02014b50, true);
      c.setUint16(4, (3 << 8) | 20, true); // made on Unix, so the mode below counts
      c.setUint16(6, version, true);
      c.setUint16(8, 0, true);
      c.setUint16(10, method, true);
      c.setUint16(12, stamp.time, true);
      c.setUint16(14, stamp.date, true);
      c.setUint32(16, crc, true);
      c.setUint32(20, data.length, true);
      c.setUint32(24, entry.bytes.length, true);
      c.setUint16(28, name.length, true);
      c.setUint32(38, (0o100644 << 16) >>> 0, true);
      c.setUint32(42, offset, true);
      record.bytes.set(name, 46);
      central.push(record.bytes);
      offset += local.bytes.length + data.length;
    }
    const centralSize = central.reduce(function (sum, r) { return sum + r.length; }, 0);
    if (offset + centralSize + 22 >= LIMIT || entries.length > 0xffff) throw new Error(TOO_BIG);
    const end = header(22);
    end.view.setUint32(0, 0x06054b50, true);
    end.view.setUint16(8, entries.length, true);
    end.view.setUint16(10, entries.length, true);
    end.view.setUint32(12, centralSize, true);
    end.view.setUint32(16, offset, true);
    const all = parts.concat(central, [end.bytes]);
    const out = new Uint8Array(offset + centralSize + 22);
    let at = 0;
    all.forEach(function (part) {
      out.set(part, at);
      at += part.length;
    });
    return out;
  }

  return { zip: zip, canDeflate: canDeflate };
});
