// The hidden-text sheet's text and gaps. Offsets count UTF-16 units of the decoded Textes value
// as it stands in the page, where a marked break (CR ~) and an unmarked one (CR LF) are two
// units and a lone CR or LF is one; the text shown has each break as one "\n". The text is
// decoded and its breaks restored in one pass, and offsets are mapped between the two counts.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  if (typeof module === 'object' && module.exports) module.exports = api;
  else (root.Fitxes = root.Fitxes || {}).HiddenText = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function (root) {
  'use strict';
  const Entities = typeof require === 'function' ? require('./entities.js') : root.Fitxes.Entities;

  const WRAP = 65536; // older sheets wrote offsets as signed 16-bit numbers

  // CR ~, CR LF, a lone CR and a lone LF are each one break; any other "~" is a tilde.
  const BREAK = /\r[~\n]?|\n/g;
  function restoreBreaks(s) {
    if (s.indexOf('\r') < 0) return s; // a lone LF is already its own break
    return s.replace(BREAK, '\n');
  }

  // The value with references decoded and breaks restored: { text, pairs, decodedLength } where
  // pairs holds, in order, the decoded offset of every two-unit break (CR ~ or CR LF) that
  // became one "\n". No reference holds a CR, so the value is cut at its CRs and each piece
  // decoded alone; a "~" written as a reference after a CR is a tilde.
  function decodeValue(raw) {
    const decoder = new Entities.Decoder(raw);
    const parts = [];
    const pairs = [];
    let decoded = 0; // decoded length so far
    let from = 0;
    for (;;) {
      const cr = raw.indexOf('\r', from);
      decoded += decoder.decodeInto(from, cr < 0 ? raw.length : cr, parts);
      if (cr < 0) break;
      parts.push('\n');
      const next = raw.charCodeAt(cr + 1);
      if (next === 126 || next === 10) { // "~" or LF: the second half of the break
        pairs.push(decoded);
        decoded += 2;
        from = cr + 2;
      } else {
        decoded += 1;
        from = cr + 1;
      }
    }
    return { text: parts.join(''), pairs: pairs, decodedLength: decoded };
  }

  // Number of entries of the sorted array below the value.
  function countBelow(sorted, value) {
    let lo = 0;
    let hi = sorted.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (sorted[mid] < value) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  }

  function Mapping(pairs) {
    this.pairs = pairs; // decoded offsets of the CRs
    this.shown = pairs.map(function (p, i) { return p - i; }); // where their "\n" is shown
  }
  // A decoded offset inside a two-unit break maps to just after its "\n".
  Mapping.prototype.toShown = function (offset) { return offset - countBelow(this.pairs, offset - 1); };
  Mapping.prototype.toDecoded = function (at) { return at + countBelow(this.shown, at); };

  // The occurrence of the word nearest to the position (a tie goes to the later one), or -1.
  function nearest(text, word, from) {
    const after = text.indexOf(word, from);
    const before = text.lastIndexOf(word, from);
    if (after < 0) return before;
    if (before < 0) return after;
    return from - before < after - from ? before : after;
  }

  // Where the word goes in the shown text: at its offset, else at its offset plus a multiple of
  // 65536 (an offset past 16 bits that an older sheet wrapped), else at its nearest
  // occurrence; -1 when absent.
  function locate(shown, map, decodedLength, word, offset) {
    if (offset >= 0) {
      for (let at = offset; at < decodedLength; at += WRAP) {
        const s = map.toShown(at);
        if (shown.startsWith(word, s)) return s;
      }
    }
    return nearest(shown, word, map.toShown(Math.min(Math.max(offset, 0), decodedLength)));
  }

  function overlapsAny(gaps, start, end) {
    for (let i = 0; i < gaps.length; i++) {
      if (start < gaps[i].shownEnd && gaps[i].shownStart < end) return true;
    }
    return false;
  }

  // raw: the Textes value as cut from the page, references not yet decoded. entries:
  // [{ number: i of Paraules i, word (decoded), offsetText: the raw Punters value or undefined }]
  // in sheet order. Problems found go into the problems array, in Catalan.
  function build(raw, entries, problems) {
    const value = decodeValue(raw);
    const shown = value.text;
    const map = new Mapping(value.pairs);
    const accepted = [];
    for (let e = 0; e < entries.length; e++) {
      const entry = entries[e];
      const name = 'Paraules' + entry.number;
      const offsetName = 'Punters' + entry.number;
      if (entry.word === '') {
        problems.push('La paraula ' + name + ' és buida; no es pot amagar.');
        continue;
      }
      let offset = 0;
      let note = null;
      if (entry.offsetText === undefined) {
        note = 'Falta el paràmetre ' + offsetName + '; la paraula «' + entry.word +
          '» s\'amaga on apareix més a prop de l\'inici.';
      } else {
        const written = entry.offsetText.trim();
        if (!/^[-+]?\d{1,15}$/.test(written)) {
          note = 'El paràmetre ' + offsetName + ' ha de ser un nombre, i és «' + written +
            '»; la paraula «' + entry.word + '» s\'amaga on apareix més a prop de l\'inici.';
        } else {
          offset = parseInt(written, 10);
          if (offset < 0) offset += WRAP;
          if (offset < 0 || offset >= value.decodedLength) {
            note = 'La posició de la paraula «' + entry.word + '» (' + offsetName + ') és ' + written +
              ', fora del text; s\'amaga on apareix més a prop.';
          }
        }
      }
      // A word chosen across a break holds CR LF where the text has it marked: both show "\n".
      const word = restoreBreaks(entry.word);
      const start = locate(shown, map, value.decodedLength, word, offset);
      if (start < 0) {
        problems.push('La paraula «' + entry.word + '» (' + name + ') no apareix al text; no es pot amagar.');
        continue;
      }
      if (note) problems.push(note);
      const end = start + word.length;
      if (overlapsAny(accepted, start, end)) continue; // a repeat, or an overlap: the first stays
      const decodedStart = map.toDecoded(start);
      accepted.push({
        word: word, offset: decodedStart, length: map.toDecoded(end) - decodedStart, number: entry.number,
        shownStart: start, shownEnd: end,
      });
    }

    accepted.sort(function (a, b) { return a.offset - b.offset; });
    const gaps = [];
    const segments = [];
    let done = 0;
    for (let i = 0; i < accepted.length; i++) {
      const g = accepted[i];
      if (g.shownStart > done) segments.push({ text: shown.slice(done, g.shownStart) });
      segments.push({ gap: i });
      gaps.push({ word: g.word, offset: g.offset, length: g.length, number: g.number });
      done = g.shownEnd;
    }
    if (done < shown.length) segments.push({ text: shown.slice(done) });
    return { text: shown, segments: segments, gaps: gaps };
  }

  return { restoreBreaks: restoreBreaks, build: build, WRAP: WRAP };
});
