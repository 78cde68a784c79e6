// Text to the bytes of a page, as the desktop writes them: Windows-1252, one byte a character,
// and a decimal character reference for everything the code page cannot hold: U+0080..U+009F
// as their own numbers, a character beyond the BMP as its code point, half a surrogate pair as
// &#65533;. Escaped, & " < > become &amp; &quot; &lt; &gt;. Controls, tabs and line breaks
// stay as they are. The table is Win1252's read backwards.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'PageEncoding', ['Win1252'], function (root, needs) {
  'use strict';

  // The longest piece one character becomes: "&#1114111;".
  const LONGEST = 10;
  const AMP = 38, QUOT = 34, LT = 60, GT = 62, LF = 10, TILDE = 126;
  const ENTITIES = { 38: '&amp;', 34: '&quot;', 60: '&lt;', 62: '&gt;' };

  // For each BMP character above U+00FF, its byte among 0x80..0x9F, or 0.
  const HIGH_BYTES = new Uint8Array(0x10000);
  (function () {
    const all = new Uint8Array(256);
    for (let b = 0; b < 256; b++) all[b] = b;
    const chars = needs.Win1252.decodeByTable(all);
    for (let b = 0x80; b < 0xa0; b++) {
      const c = chars.charCodeAt(b);
      if (c > 0xff) HIGH_BYTES[c] = b;
    }
  })();

  // 1 where a character below U+0100 is its own byte and needs no look: one table for each of
  // escaped or not, and marking line feeds or not.
  function ownBytes(escape, markLineFeeds) {
    const own = new Uint8Array(256);
    for (let c = 0; c < 256; c++) own[c] = c < 0x80 || c >= 0xa0 ? 1 : 0;
    if (escape) own[AMP] = own[QUOT] = own[LT] = own[GT] = 0;
    if (markLineFeeds) own[LF] = 0;
    return own;
  }
  const OWN = [ownBytes(false, false), ownBytes(true, false), ownBytes(false, true), ownBytes(true, true)];

  // A growing buffer of page bytes.
  function Sink(capacity) {
    this.buf = new Uint8Array(Math.max(64, capacity | 0));
    this.pos = 0;
  }

  // Room for `more` bytes beyond pos: at least double, so a text of references grows it a few
  // times, not once a character.
  Sink.prototype.reserve = function (more) {
    if (this.buf.length - this.pos >= more) return;
    const grown = new Uint8Array(Math.max(this.pos + more, 2 * this.buf.length));
    grown.set(this.buf.subarray(0, this.pos));
    this.buf = grown;
  };

  // Text of our own, ASCII only (tags, names, numbers); gives the bytes appended.
  Sink.prototype.ascii = function (s) {
    const n = s.length;
    this.reserve(n);
    const buf = this.buf;
    let p = this.pos;
    for (let i = 0; i < n; i++) buf[p++] = s.charCodeAt(i);
    this.pos = p;
    return n;
  };

  Sink.prototype.repeat = function (byte, count) {
    this.reserve(count);
    this.buf.fill(byte, this.pos, this.pos + count);
    this.pos += count;
    return count;
  };

  function putDigits(buf, p, n) {
    let digits = 1;
    for (let k = n; k >= 10; k = Math.floor(k / 10)) digits++;
    for (let at = p + digits - 1; at >= p; at--) {
      buf[at] = 48 + n % 10;
      n = Math.floor(n / 10);
    }
    return p + digits;
  }

  function putReference(buf, p, code) {
    buf[p] = AMP;
    buf[p + 1] = 35; // #
    p = putDigits(buf, p + 2, code);
    buf[p] = 59; // ;
    return p + 1;
  }

  // A user's text, escaped or not; its first `marks` line feeds become "~". Gives the bytes
  // appended.
  Sink.prototype.text = function (s, escape, marks) {
    const n = s.length;
    let left = marks > 0 ? marks : 0;
    let own = OWN[(escape ? 1 : 0) + (left > 0 ? 2 : 0)];
    this.reserve(n + LONGEST);
    let buf = this.buf;
    const start = this.pos;
    let p = start;
    for (let i = 0; i < n; i++) {
      const c = s.charCodeAt(i);
      if (c < 0x100 && own[c] === 1) {
        buf[p++] = c;
        continue;
      }
      // Room for this piece at its longest and one byte for each character after it.
      if (buf.length - p < LONGEST + n - i) {
        this.pos = p;
        this.reserve(LONGEST + n - i);
        buf = this.buf;
      }
      if (c < 0x100) {
        if (c === LF) {
          buf[p++] = TILDE;
          if (--left === 0) own = OWN[escape ? 1 : 0];
        } else if (c >= 0x80 && c < 0xa0) {
          p = putReference(buf, p, c);
        } else {
          const entity = ENTITIES[c];
          for (let k = 0; k < entity.length; k++) buf[p++] = entity.charCodeAt(k);
        }
        continue;
      }
      if (c >= 0xd800 && c <= 0xdfff) {
        const next = i + 1 < n ? s.charCodeAt(i + 1) : 0;
        if (c <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
          p = putReference(buf, p, 0x10000 + ((c - 0xd800) << 10) + (next - 0xdc00));
          i++;
        } else {
          p = putReference(buf, p, 0xfffd); // half a pair has no reference of its own
        }
        continue;
      }
      const byte = HIGH_BYTES[c];
      if (byte !== 0) buf[p++] = byte;
      else p = putReference(buf, p, c);
    }
    this.pos = p;
    return p - start;
  };

  Sink.prototype.bytes = function () {
    return this.buf.subarray(0, this.pos);
  };

  // A text's bytes on their own.
  function encode(text, escape) {
    const sink = new Sink(text.length + 16);
    sink.text(text, !!escape, 0);
    return sink.bytes().slice();
  }

  return { encode: encode, Sink: Sink };
});
