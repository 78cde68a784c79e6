// The kinds of file a sheet may name for an image or a sound: by extension,
// what they are to the player, the type the browser is given with the bytes,
// and the format their first bytes must show. The program's own copy of this
// table (src/core/record/MediaTypes.cpp) must say the same; a test holds them equal.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'MediaTypes', [], function () {
  'use strict';

  const TYPES = [
    { extension: 'gif', kind: 'image', mime: 'image/gif', format: 'gif' },
    { extension: 'jpg', kind: 'image', mime: 'image/jpeg', format: 'jpeg' },
    { extension: 'jpeg', kind: 'image', mime: 'image/jpeg', format: 'jpeg' },
    { extension: 'png', kind: 'image', mime: 'image/png', format: 'png' },
    { extension: 'webp', kind: 'image', mime: 'image/webp', format: 'webp' },
    { extension: 'svg', kind: 'image', mime: 'image/svg+xml', format: 'svg' },
    { extension: 'bmp', kind: 'image', mime: 'image/bmp', format: 'bmp' },
    { extension: 'au', kind: 'sound', mime: 'audio/basic', format: 'au' },
    { extension: 'snd', kind: 'sound', mime: 'audio/basic', format: 'au' },
    { extension: 'wav', kind: 'sound', mime: 'audio/wav', format: 'wav' },
    { extension: 'mp3', kind: 'sound', mime: 'audio/mpeg', format: 'mp3' },
    { extension: 'ogg', kind: 'sound', mime: 'audio/ogg', format: 'ogg' },
    { extension: 'oga', kind: 'sound', mime: 'audio/ogg', format: 'ogg' },
    { extension: 'm4a', kind: 'sound', mime: 'audio/mp4', format: 'm4a' },
  ];
  Object.freeze(TYPES);
  TYPES.forEach(Object.freeze);

  // How many first bytes formatOf looks at, at most.
  const HEAD_BYTES = 4096;

  // The row a file name says by its extension, in any letter case; null for another name.
  function typeOfName(name) {
    const base = String(name).replace(/^.*[\\/]/, '');
    const dot = base.lastIndexOf('.');
    if (dot < 0) return null;
    const extension = base.slice(dot + 1).replace(/[A-Z]+/g, function (l) { return l.toLowerCase(); });
    return TYPES.find(function (type) { return type.extension === extension; }) || null;
  }

  // What the browser is told the bytes of a file so named are; '' for another name.
  function mimeOfName(name) {
    const type = typeOfName(name);
    return type ? type.mime : '';
  }

  function at(bytes, offset, signature) {
    if (bytes.length < offset + signature.length) return false;
    for (let i = 0; i < signature.length; i++) {
      const want = typeof signature === 'string' ? signature.charCodeAt(i) : signature[i];
      if (bytes[offset + i] !== want) return false;
    }
    return true;
  }

  // Text, after a byte-order mark and blanks: markup, with the svg element near the top.
  function isSvg(bytes) {
    let start = at(bytes, 0, [0xEF, 0xBB, 0xBF]) ? 3 : 0;
    while (start < bytes.length && (bytes[start] === 0x20 || bytes[start] === 0x09 ||
                                    bytes[start] === 0x0D || bytes[start] === 0x0A)) start++;
    if (start >= bytes.length || bytes[start] !== 0x3C) return false;
    for (let i = 0; i + 4 <= bytes.length; i++) {
      if (at(bytes, i, '<svg')) return true;
    }
    return false;
  }

  // The format that first bytes (a Uint8Array) are the start of; null for none in the table.
  function formatOf(firstBytes) {
    const bytes = firstBytes.subarray(0, HEAD_BYTES);
    if (at(bytes, 0, 'GIF87a') || at(bytes, 0, 'GIF89a')) return 'gif';
    if (at(bytes, 0, [0xFF, 0xD8, 0xFF])) return 'jpeg';
    if (at(bytes, 0, [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A])) return 'png';
    if (at(bytes, 0, 'RIFF') && at(bytes, 8, 'WEBP')) return 'webp';
    if (at(bytes, 0, 'RIFF') && at(bytes, 8, 'WAVE')) return 'wav';
    if (at(bytes, 0, 'BM') && bytes.length >= 14) return 'bmp';
    if (at(bytes, 0, '.snd')) return 'au';
    if (at(bytes, 0, 'OggS')) return 'ogg';
    if (at(bytes, 4, 'ftyp')) return 'm4a';
    // A tag first, or straight a frame: eleven bits set.
    if (at(bytes, 0, 'ID3') || (bytes.length >= 2 && bytes[0] === 0xFF && (bytes[1] & 0xE0) === 0xE0)) return 'mp3';
    if (isSvg(bytes)) return 'svg';
    return null;
  }

  // Whether a file of the row named, whose first bytes are these, is what its name says: of a
  // format in the table and of the kind the name says; an SVG only as an SVG, and the other way round.
  function isWhatItsNameSays(named, firstBytes) {
    const format = formatOf(firstBytes);
    if (!format) return false;
    const sameKind = TYPES.some(function (type) { return type.format === format && type.kind === named.kind; });
    return sameKind && (format === 'svg') === (named.format === 'svg');
  }

  // The extensions of one kind ('image' or 'sound'), in the table's order.
  function extensions(kind) {
    return TYPES.filter(function (type) { return type.kind === kind; })
      .map(function (type) { return type.extension; });
  }

  return {
    TYPES: TYPES, HEAD_BYTES: HEAD_BYTES, typeOfName: typeOfName, mimeOfName: mimeOfName,
    formatOf: formatOf, isWhatItsNameSays: isWhatItsNameSays, extensions: extensions,
  };
});
