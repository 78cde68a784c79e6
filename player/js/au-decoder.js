// Sun/NeXT AU sounds, which the sheets name and no current browser plays: the big-endian
// ".snd" header, then interleaved samples, decoded to floats in [-1, 1] for Web Audio.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'AuDecoder', [], function () {
  'use strict';

  const HEADER_BYTES = 24;
  const UNKNOWN_SIZE = 0xffffffff; // the data runs to the end of the file
  const MAX_CHANNELS = 32; // as many as Web Audio takes
  // The sample rates Web Audio buffers take, in every current browser.
  const MIN_RATE = 3000;
  const MAX_RATE = 768000;

  // 768000 as "768.000", as Catalan writes it.
  function hertz(n) {
    return String(n).replace(/\B(?=(\d{3})+$)/g, '.') + ' Hz';
  }

  // G.711 mu-law and A-law, 8 bits to 16-bit linear, then scaled.
  function muLawTable() {
    const t = new Float32Array(256);
    for (let b = 0; b < 256; b++) {
      const u = ~b & 0xff;
      const magnitude = ((((u & 0x0f) << 3) + 0x84) << ((u >> 4) & 7)) - 0x84;
      t[b] = (u & 0x80 ? -magnitude : magnitude) / 32768;
    }
    return t;
  }
  function aLawTable() {
    const t = new Float32Array(256);
    for (let b = 0; b < 256; b++) {
      const a = b ^ 0x55;
      const exponent = (a >> 4) & 7;
      const mantissa = a & 0x0f;
      const magnitude = exponent === 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
      t[b] = (a & 0x80 ? magnitude : -magnitude) / 32768;
    }
    return t;
  }
  const MU_LAW = muLawTable();
  const A_LAW = aLawTable();

  // Bytes per sample and the reader of one sample at a byte offset.
  const ENCODINGS = {
    1: { bytes: 1, name: 'µ-law', read: function (v, i) { return MU_LAW[v.getUint8(i)]; } },
    2: { bytes: 1, name: 'PCM 8', read: function (v, i) { return v.getInt8(i) / 128; } },
    3: { bytes: 2, name: 'PCM 16', read: function (v, i) { return v.getInt16(i) / 32768; } },
    4: {
      bytes: 3, name: 'PCM 24',
      read: function (v, i) { return ((v.getInt8(i) << 16) | (v.getUint8(i + 1) << 8) | v.getUint8(i + 2)) / 8388608; },
    },
    5: { bytes: 4, name: 'PCM 32', read: function (v, i) { return v.getInt32(i) / 2147483648; } },
    27: { bytes: 1, name: 'A-law', read: function (v, i) { return A_LAW[v.getUint8(i)]; } },
  };

  function toBytes(input) {
    if (input instanceof Uint8Array) return input;
    if (input instanceof ArrayBuffer) return new Uint8Array(input);
    if (ArrayBuffer.isView(input)) return new Uint8Array(input.buffer, input.byteOffset, input.byteLength);
    return null;
  }

  function isAu(input) {
    const b = toBytes(input);
    return !!b && b.length >= 4 && b[0] === 0x2e && b[1] === 0x73 && b[2] === 0x6e && b[3] === 0x64; // ".snd"
  }

  // { sampleRate, channels: [Float32Array, ...] }. A file cut short keeps the samples it has.
  function decode(input) {
    const bytes = toBytes(input);
    if (!isAu(bytes)) throw new Error('El fitxer no és un so AU: no comença amb «.snd».');
    if (bytes.length < HEADER_BYTES) throw new Error('El so AU és massa curt: no té la capçalera sencera.');
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const dataOffset = view.getUint32(4);
    const dataSize = view.getUint32(8);
    const encoding = view.getUint32(12);
    const sampleRate = view.getUint32(16);
    const channelCount = view.getUint32(20);

    const format = ENCODINGS[encoding];
    if (!format) {
      throw new Error('El so AU fa servir la codificació ' + encoding +
        ', que no es pot llegir; només µ-law, A-law i PCM de 8, 16, 24 o 32 bits.');
    }
    if (sampleRate === 0) throw new Error('El so AU diu que té una freqüència de mostreig de 0 Hz.');
    if (sampleRate < MIN_RATE || sampleRate > MAX_RATE) {
      throw new Error('El so AU té una freqüència de mostreig de ' + hertz(sampleRate) +
        ', i els navegadors només fan sonar sons de ' + hertz(MIN_RATE) + ' a ' + hertz(MAX_RATE) + '.');
    }
    if (channelCount < 1 || channelCount > MAX_CHANNELS) {
      throw new Error('El so AU diu que té ' + channelCount + ' canals; n\'ha de tenir d\'1 a ' + MAX_CHANNELS + '.');
    }
    if (dataOffset < HEADER_BYTES || dataOffset > bytes.length) {
      throw new Error('El so AU diu que les mostres comencen al byte ' + dataOffset +
        ', però el fitxer en té ' + bytes.length + '.');
    }
    const available = bytes.length - dataOffset;
    const size = dataSize === UNKNOWN_SIZE ? available : Math.min(dataSize, available);
    const frameBytes = format.bytes * channelCount;
    const frames = Math.floor(size / frameBytes);
    if (frames === 0) throw new Error('El so AU no té cap mostra.');

    const channels = [];
    for (let c = 0; c < channelCount; c++) channels.push(new Float32Array(frames));
    const read = format.read;
    let at = dataOffset;
    for (let f = 0; f < frames; f++) {
      for (let c = 0; c < channelCount; c++) {
        channels[c][f] = read(view, at);
        at += format.bytes;
      }
    }
    return { sampleRate: sampleRate, channels: channels };
  }

  return { isAu: isAu, decode: decode };
});
