'use strict';
// Text to page bytes as the desktop writes them; the differential run covers the rest.
const test = require('node:test');
const assert = require('node:assert');
const PageEncoding = require('../../js/format/page-encoding.js');
const Win1252 = require('../../js/format/win1252.js');

// [name, text, escaped, the bytes as Latin-1 text]
[
  ['Catalan letters are their own byte', 'l·lí çà', false, 'l\xb7l\xed \xe7\xe0'],
  ['the code page\'s high characters', '€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ', false,
    '\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8e\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9e\x9f'],
  ['C1 controls as their own numbers', '\u0080\u0081\u009d\u009f', false, '&#128;&#129;&#157;&#159;'],
  ['controls, tabs and breaks as they are', '\0\t\r\n\x7f', false, '\0\t\r\n\x7f'],
  ['beyond the code page', 'ĿΩ中\uffff', false, '&#319;&#937;&#20013;&#65535;'],
  ['beyond the BMP', '\ud83d\ude00\udbff\udfff\ud800\udc00', false, '&#128512;&#1114111;&#65536;'],
  ['half a pair', '\ud800a\udc00\udc00\ud800', false, '&#65533;a&#65533;&#65533;&#65533;'],
  ['markup kept', '&"<>', false, '&"<>'],
  ['markup escaped', 'a&b"c<d>e', true, 'a&amp;b&quot;c&lt;d&gt;e'],
  ['a reference already written is escaped again', '&#65;', true, '&amp;#65;'],
].forEach(function (row) {
  test(row[0], function () {
    assert.strictEqual(Buffer.from(PageEncoding.encode(row[1], row[2])).toString('latin1'), row[3]);
  });
});

test('every byte the reader decodes is written back as that byte', function () {
  const all = new Uint8Array(256);
  for (let b = 0; b < 256; b++) all[b] = b;
  const text = Win1252.decodeByTable(all);
  const unassigned = [0x81, 0x8d, 0x8f, 0x90, 0x9d];
  for (let b = 0; b < 256; b++) {
    const written = Buffer.from(PageEncoding.encode(text[b], false)).toString('latin1');
    assert.strictEqual(written, unassigned.indexOf(b) >= 0 ? '&#' + b + ';' : String.fromCharCode(b), 'byte ' + b);
  }
});

test('marking: the first line feeds become "~", and the CRs stay', function () {
  const sink = new PageEncoding.Sink(4);
  assert.strictEqual(sink.text('a\r\nb\nc\r\nd', false, 2), 9);
  assert.strictEqual(Buffer.from(sink.bytes()).toString('latin1'), 'a\r~b~c\r\nd');
});
