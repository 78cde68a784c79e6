// Character references and the few entities our pages hold, decoded as a browser did for the
// applet: &#N; &#xN; &amp; &quot; &lt; &gt; &nbsp;. Anything else, malformed or out of range,
// stays as written, so a raw "&" of an older sheet survives.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'Entities', [], function () {
  'use strict';

  const MAX_DIGITS = 10; // leading zeros allowed, within reason

  function hexValue(c) {
    if (c >= 48 && c <= 57) return c - 48;
    if (c >= 97 && c <= 102) return c - 87;
    if (c >= 65 && c <= 70) return c - 55;
    return -1;
  }

  // { text, end }: what a reference stands for, and where it ends.
  function Reference(text, end) {
    this.text = text;
    this.end = end;
  }

  function named(s, at, rest, value) {
    if (!s.startsWith(rest, at + 1)) return null;
    return new Reference(value, at + 1 + rest.length);
  }

  // The Reference at the "&" at position at, or null. It looks only a few characters ahead,
  // so a text full of bare "&" stays linear.
  function referenceAt(s, at) {
    switch (s.charCodeAt(at + 1)) {
      case 113: return named(s, at, 'quot;', '"');
      case 97: return named(s, at, 'amp;', '&');
      case 108: return named(s, at, 'lt;', '<');
      case 103: return named(s, at, 'gt;', '>');
      case 110: return named(s, at, 'nbsp;', '\u00a0');
      case 35: break; // #
      default: return null;
    }
    let p = at + 2;
    const hex = s.charCodeAt(p) === 120 || s.charCodeAt(p) === 88; // x X
    if (hex) p++;
    const first = p;
    let code = 0;
    for (; p - first < MAX_DIGITS; p++) {
      const c = s.charCodeAt(p);
      const digit = hex ? hexValue(c) : (c >= 48 && c <= 57 ? c - 48 : -1);
      if (digit < 0) break;
      code = code * (hex ? 16 : 10) + digit;
    }
    if (p === first || s.charCodeAt(p) !== 59 /* ; */) return null;
    // Our writer references U+0080..U+009F as themselves, so they decode literally.
    if (code === 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return null;
    return new Reference(String.fromCodePoint(code), p + 1);
  }

  // Decodes a string piece by piece, in order, into one list of parts to join, so that a long
  // value cut into pieces is searched once and copied once.
  function Decoder(s) {
    this.s = s;
    this.amp = s.indexOf('&'); // the next "&" not yet looked at, -1 when there is none
  }

  // Adds the decoded text of s from start to end to parts; gives its length.
  Decoder.prototype.decodeInto = function (start, end, parts) {
    const s = this.s;
    let amp = this.amp;
    if (amp >= 0 && amp < start) amp = s.indexOf('&', start);
    let length = 0;
    let done = start;
    while (amp >= 0 && amp < end) {
      const reference = referenceAt(s, amp);
      if (reference === null || reference.end > end) {
        amp = s.indexOf('&', amp + 1);
        continue;
      }
      if (amp > done) parts.push(s.slice(done, amp));
      parts.push(reference.text);
      length += amp - done + reference.text.length;
      done = reference.end;
      amp = s.indexOf('&', done);
    }
    this.amp = amp;
    if (end > done) parts.push(s.slice(done, end));
    return length + end - done;
  };

  function decode(s) {
    if (s.indexOf('&') < 0) return s;
    const parts = [];
    new Decoder(s).decodeInto(0, s.length, parts);
    return parts.join('');
  }

  return { decode: decode, Decoder: Decoder };
});
