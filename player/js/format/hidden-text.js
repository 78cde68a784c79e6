// The hidden-text sheet's text and gaps. Offsets count UTF-16 units of the decoded Textes value
// as it stands in the page, where a marked break (CR ~) and an unmarked one (CR LF) are two
// units and a lone CR or LF is one; the text shown has each break as one "\n". The text is
// decoded and its breaks restored in one pass, and offsets are mapped between the two counts.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'HiddenText', ['Entities'], function (root, needs) {
  'use strict';
  const { Entities } = needs;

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

  // How far on either side of its place a word is looked for before the whole text is: at
  // most this, and all the words' windows together half the text at most.
  const NEAR_WINDOW = 65536;
  const SMALLEST_WINDOW = 256;
  // Longer words (a rare, odd sheet) are looked for alone rather than grow the shared search.
  const LONGEST_SHARED_WORD = 256;

  // The nearer of the last occurrence at or before "from" and the first at or after it (a tie
  // goes to the later one), or -1.
  function nearer(before, after, from) {
    if (after < 0) return before;
    if (before < 0) return after;
    return from - before < after - from ? before : after;
  }

  // The nearest occurrence when one lies within the window on either side of "from", else
  // undefined: then the nearest in the whole text is the nearer of the two sides' findings.
  function nearWindow(text, word, from, window) {
    const after = text.slice(from, Math.min(text.length, from + window + word.length)).indexOf(word);
    const start = Math.max(0, from - window);
    const before = text.slice(start, Math.min(text.length, from + word.length)).lastIndexOf(word);
    if (after < 0 && before < 0) return undefined;
    return nearer(before < 0 ? -1 : start + before, after < 0 ? -1 : from + after, from);
  }

  // Every pending word ({ word, from }) found in one pass over the text, an Aho-Corasick search
  // over UTF-16 units: each gets "before" and "after", its occurrences nearest to "from".
  function findTogether(text, pending) {
    const edges = new Map(); // node * 65536 + unit: the next node
    const depth = [0];
    const parent = [0];
    const unit = [0];
    const fail = [0];
    const output = [0]; // the nearest shorter suffix that ends a word; 0 for none
    const pattern = [-1];
    const patterns = [];
    const used = new Uint8Array(65536);
    for (const p of pending) {
      p.before = -1;
      p.after = -1;
      let node = 0;
      for (let i = 0; i < p.word.length; i++) {
        const c = p.word.charCodeAt(i);
        used[c] = 1;
        let next = edges.get(node * 65536 + c);
        if (next === undefined) {
          next = depth.length;
          depth.push(depth[node] + 1); parent.push(node); unit.push(c);
          fail.push(0); output.push(0); pattern.push(-1);
          edges.set(node * 65536 + c, next);
        }
        node = next;
      }
      if (pattern[node] < 0) {
        pattern[node] = patterns.length;
        patterns.push({ length: p.word.length, words: [], resolved: 0, last: -1 });
      }
      patterns[pattern[node]].words.push(p);
    }
    const fromRoot = new Int32Array(65536);
    edges.forEach(function (node, key) { if (key < 65536) fromRoot[key] = node; });
    const step = function (state, c) {
      if (!used[c]) return 0; // most units of a text are in no word
      for (;;) {
        if (state === 0) return fromRoot[c];
        const next = edges.get(state * 65536 + c);
        if (next !== undefined) return next;
        state = fail[state];
      }
    };
    const order = [];
    for (let n = 1; n < depth.length; n++) order.push(n);
    order.sort(function (a, b) { return depth[a] - depth[b]; });
    for (const n of order) {
      fail[n] = parent[n] === 0 ? 0 : step(fail[parent[n]], unit[n]);
      output[n] = pattern[fail[n]] >= 0 ? fail[n] : output[fail[n]];
    }
    for (const pat of patterns) pat.words.sort(function (a, b) { return a.from - b.from; });
    let state = 0;
    for (let i = 0; i < text.length; i++) {
      state = step(state, text.charCodeAt(i));
      for (let n = pattern[state] >= 0 ? state : output[state]; n > 0; n = output[n]) {
        // A word's occurrences come in order, so each of its places is settled once.
        const pat = patterns[pattern[n]];
        const start = i + 1 - pat.length;
        while (pat.resolved < pat.words.length && pat.words[pat.resolved].from <= start) {
          const w = pat.words[pat.resolved++];
          w.after = start;
          w.before = w.from === start ? start : pat.last;
        }
        pat.last = start;
      }
    }
    for (const pat of patterns) {
      for (; pat.resolved < pat.words.length; pat.resolved++) pat.words[pat.resolved].before = pat.last;
    }
  }

  // Where each word goes in the shown text: at its offset, else at its offset plus a multiple
  // of 65536 (an offset past 16 bits that an older sheet wrapped), else at its nearest
  // occurrence; -1 when absent. Words near their place are found near it, the others together
  // in one pass, so a sheet costs a bounded number of passes however many words are missing.
  // wanted: [{ word, offset }]; gives the shown starts in the same order.
  function locateAll(shown, map, decodedLength, wanted) {
    const starts = [];
    const pending = [];
    const window = Math.max(SMALLEST_WINDOW, Math.min(NEAR_WINDOW, Math.floor(shown.length / (4 * Math.max(1, wanted.length)))));
    for (let k = 0; k < wanted.length; k++) {
      const word = wanted[k].word;
      const offset = wanted[k].offset;
      starts.push(-1);
      let found = false;
      if (offset >= 0) {
        for (let at = offset; at < decodedLength && !found; at += WRAP) {
          const s = map.toShown(at);
          if (shown.startsWith(word, s)) { starts[k] = s; found = true; }
        }
      }
      if (found) continue;
      const from = map.toShown(Math.min(Math.max(offset, 0), decodedLength));
      const near = nearWindow(shown, word, from, window);
      if (near !== undefined) starts[k] = near;
      else if (word.length > LONGEST_SHARED_WORD) starts[k] = nearer(shown.lastIndexOf(word, from), shown.indexOf(word, from), from);
      else pending.push({ word: word, from: from, index: k });
    }
    if (pending.length) {
      findTogether(shown, pending);
      for (const p of pending) starts[p.index] = nearer(p.before, p.after, p.from);
    }
    return starts;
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
    const placed = []; // { entry, word, note } of each word to look for
    for (let e = 0; e < entries.length; e++) {
      const entry = entries[e];
      const name = 'Paraules' + entry.number;
      const offsetName = 'Punters' + entry.number;
      if (entry.word === '') {
        placed.push({ entry: entry, empty: 'La paraula ' + name + ' és buida; no es pot amagar.' });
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
      placed.push({ entry: entry, word: restoreBreaks(entry.word), offset: offset, note: note });
    }
    const looked = placed.filter(function (p) { return p.empty === undefined; });
    const starts = locateAll(shown, map, value.decodedLength, looked);
    looked.forEach(function (p, k) { p.start = starts[k]; });
    for (const p of placed) {
      if (p.empty !== undefined) {
        problems.push(p.empty);
        continue;
      }
      const entry = p.entry;
      const word = p.word;
      const start = p.start;
      if (start < 0) {
        problems.push('La paraula «' + entry.word + '» (Paraules' + entry.number + ') no apareix al text; no es pot amagar.');
        continue;
      }
      if (p.note) problems.push(p.note);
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

  return { restoreBreaks: restoreBreaks, build: build, locateAll: locateAll, countBelow: countBelow, WRAP: WRAP };
});
