// A one-file page carries its sheet and the sheet's media in a data block that
// never runs: the sheet's own bytes and each medium under the path the sheet
// writes, in base64. This reads it, so the sheet opens as a chosen file does.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'BundleSource', ['SheetReader', 'MediaTypes'], function (root, needs) {
  'use strict';
  const { SheetReader, MediaTypes } = needs;
  const ELEMENT_ID = 'fitxes-fitxa';
  const BROKEN = 'Aquesta pàgina està malmesa: no se\'n pot llegir la fitxa. Torna-la a exportar des del programa.';

  // The browser's own decoder where it has one: the loop below holds the whole text and the
  // bytes at once, and takes seconds over a big medium.
  function bytesOf(base64) {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
    const text = root.atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  let current = null;

  // The data of the block as sent: { name, passMark, sheet: Uint8Array,
  // media: [{ path, bytes: Uint8Array }] }; throws on a block that is not ours.
  function parse(text) {
    const data = JSON.parse(text);
    if (!data || typeof data.sheet !== 'string' || !Array.isArray(data.media)) throw new Error('no bundle');
    const mark = Number.isInteger(data.passMark) && data.passMark >= 0 && data.passMark <= 100 ? data.passMark : null;
    return {
      name: typeof data.name === 'string' ? data.name : '',
      passMark: mark,
      sheet: bytesOf(data.sheet),
      media: data.media.filter(function (m) { return m && typeof m.path === 'string' && typeof m.bytes === 'string'; })
        .map(function (m) { return { path: m.path, bytes: bytesOf(m.bytes) }; }),
    };
  }

  // null on a page without a block; else { name, passMark, result (as
  // SheetReader.read gives it), files: [{ path, file }] for MediaSource.fromFiles }
  // or { error }.
  function read(doc) {
    const block = doc && doc.getElementById ? doc.getElementById(ELEMENT_ID) : null;
    if (!block || block.tagName.toLowerCase() !== 'script') return null;
    let data;
    try {
      data = parse(block.textContent);
    } catch (e) {
      return { error: BROKEN };
    }
    current = { name: data.name, passMark: data.passMark };
    const files = data.media.map(function (m) {
      return { path: m.path, file: new root.Blob([m.bytes], { type: MediaTypes.mimeOfName(m.path) }) };
    });
    return { name: data.name, passMark: data.passMark, result: SheetReader.read(data.sheet), files: files };
  }

  // What the page was exported with, once read: { name, passMark }; null before, or on a plain player.
  function exported() {
    return current;
  }

  return { ELEMENT_ID: ELEMENT_ID, parse: parse, read: read, exported: exported };
});
