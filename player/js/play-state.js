// The state of a play left before its end, as one short text a learning
// platform keeps for the student (at most 4,096 characters) and hands back on
// the next visit. The text names the sheet it belongs to, so that a state is
// never laid on another sheet, and anything that does not read cleanly back is
// no state at all: the play then starts afresh. A state may carry earlier: per
// item, the first try an earlier play of the same attempt made of it, or null.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'PlayState', [], function (root) {
  'use strict';

  const LIMIT = 4096;
  const VERSION = 1;
  // More errors than this is no play a student made.
  const MAX_COUNT = 1e6;
  // A response as the platform keeps it (SCORM 1.2's 255 characters).
  const RESPONSE_LENGTH = 255;

  // FNV-1a, 64 bits in two 32-bit halves (the prime is 2^40 + 0x1b3).
  function fnv64(bytes) {
    let hi = 0xcbf29ce4;
    let lo = 0x84222325;
    for (let i = 0; i < bytes.length; i++) {
      lo = (lo ^ bytes[i]) >>> 0;
      const low = lo * 0x1b3;
      const carry = Math.floor(low / 0x100000000);
      hi = (hi * 0x1b3 + carry + (lo << 8)) >>> 0;
      lo = low >>> 0;
    }
    return ('0000000' + hi.toString(16)).slice(-8) + ('0000000' + lo.toString(16)).slice(-8);
  }

  // The sheet as the player read it (kind, title and everything played); two
  // pages that read the same play the same, and so share their states.
  function identity(read) {
    return fnv64(new root.TextEncoder().encode(JSON.stringify([read.kind, read.title, read.sheet])));
  }

  function isCount(n, high) {
    return Number.isInteger(n) && n >= 0 && n <= (high === undefined ? MAX_COUNT : high);
  }

  // At most n code points, never half of one.
  function cut(text, n) {
    if (text.length <= n) return text;
    return Array.from(text).slice(0, n).join('');
  }

  // --- matching: { errors, made: [member, … in the order made], first: [[left, right] | null per member] }

  function packRelations(state) {
    return { e: state.errors, m: state.made, f: state.first.map(function (t) { return t ? [t[0], t[1]] : 0; }) };
  }

  function unpackRelations(data, sheet) {
    const n = sheet.pairs.length;
    if (!isCount(data.e) || !Array.isArray(data.m) || !Array.isArray(data.f) || data.f.length !== n) return null;
    if (data.m.length >= n || new Set(data.m).size !== data.m.length) return null;
    if (!data.m.every(function (p) { return isCount(p, n - 1); })) return null;
    let missed = 0;
    const first = [];
    for (let p = 0; p < n; p++) {
      const t = data.f[p];
      if (t === 0) {
        if (data.m.indexOf(p) >= 0) return null;
        first.push(null);
        continue;
      }
      if (!Array.isArray(t) || t.length !== 2 || !isCount(t[0], n - 1) || !isCount(t[1], n - 1)) return null;
      // A try counts against the pair of the member chosen first, so that pair is in it.
      if (t[0] !== p && t[1] !== p) return null;
      const right = t[0] === p && t[1] === p;
      if (right && data.m.indexOf(p) < 0) return null;
      if (!right) missed += 1;
      first.push([t[0], t[1]]);
    }
    if (data.e < missed) return null;
    return { errors: data.e, made: data.m.slice(), first: first };
  }

  // --- test: { errors, questions: [{ first: answer | -1, wrong: [answer, …], solved }] }

  function packTest(state) {
    return {
      e: state.errors,
      q: state.questions.map(function (q) {
        const mask = q.wrong.reduce(function (m, a) { return m | (1 << a); }, 0);
        return [q.first, mask, q.solved ? 1 : 0];
      }),
    };
  }

  function unpackTest(data, sheet) {
    if (!isCount(data.e) || !Array.isArray(data.q) || data.q.length !== sheet.questions.length) return null;
    let wrongTries = 0;
    let open = 0;
    const questions = [];
    for (let i = 0; i < data.q.length; i++) {
      const q = sheet.questions[i];
      const t = data.q[i];
      const answers = q.answers.length;
      const scorable = q.right >= 0 && q.right < answers;
      if (!Array.isArray(t) || t.length !== 3 || !Number.isInteger(t[0]) || t[0] < -1 || t[0] >= answers ||
          !isCount(t[1], (1 << answers) - 1) || (t[2] !== 0 && t[2] !== 1)) return null;
      const wrong = [];
      for (let a = 0; a < answers; a++) if (t[1] & (1 << a)) wrong.push(a);
      const solved = t[2] === 1;
      if (!scorable && (t[0] !== -1 || t[1] !== 0 || solved)) return null;
      if (scorable) {
        if (wrong.indexOf(q.right) >= 0 || (t[0] === -1) !== (wrong.length === 0 && !solved)) return null;
        if (t[0] === q.right ? !solved || wrong.length : t[0] >= 0 && wrong.indexOf(t[0]) < 0) return null;
        if (!solved) open += 1;
      }
      wrongTries += wrong.length;
      questions.push({ first: t[0], wrong: wrong, solved: solved });
    }
    // Every question solved is a play that ended, and an ended play is never kept.
    const scorable = sheet.questions.filter(function (q) { return q.right >= 0 && q.right < q.answers.length; });
    if ((scorable.length && !open) || data.e < wrongTries) return null;
    return { errors: data.e, questions: questions };
  }

  // --- hidden text: { checks, errors, strict, gaps: [{ right, firstTry, marked, first: text | null, value }] }

  function packText(state, longest) {
    return {
      c: state.checks, e: state.errors, s: state.strict ? 1 : 0,
      g: state.gaps.map(function (g) {
        const flags = (g.right ? 1 : 0) | (g.firstTry ? 2 : 0) | (g.marked ? 4 : 0);
        return [flags, g.first === null ? null : cut(g.first, longest), g.right ? '' : cut(g.value, longest)];
      }),
    };
  }

  function unpackText(data, sheet) {
    if (!isCount(data.c) || !isCount(data.e) || (data.s !== 0 && data.s !== 1) || !Array.isArray(data.g) ||
        data.g.length !== sheet.gaps.length) return null;
    const gaps = [];
    for (const t of data.g) {
      if (!Array.isArray(t) || t.length !== 3 || !isCount(t[0], 7) || typeof t[2] !== 'string') return null;
      if (data.c === 0 ? t[1] !== null || t[0] !== 0 : typeof t[1] !== 'string') return null;
      const right = (t[0] & 1) === 1;
      const firstTry = (t[0] & 2) === 2;
      const marked = (t[0] & 4) === 4;
      if ((firstTry && !right) || (marked && right)) return null;
      gaps.push({ right: right, firstTry: firstTry, marked: marked, first: t[1], value: right ? '' : t[2] });
    }
    if (gaps.length && gaps.every(function (g) { return g.right; })) return null;
    return { checks: data.c, errors: data.e, strict: data.s === 1, gaps: gaps };
  }

  // How many items a play of the sheet reports: those a student can get right.
  function itemCount(kind, sheet) {
    if (kind === 'relacions') return sheet.pairs.length;
    if (kind === 'test') return sheet.questions.filter(function (q) { return q.right >= 0 && q.right < q.answers.length; }).length;
    return sheet.gaps.length;
  }

  const KINDS = {
    relacions: { pack: packRelations, unpack: unpackRelations },
    test: { pack: packTest, unpack: unpackTest },
    text: { pack: packText, unpack: unpackText },
  };

  // --- the first tries of earlier plays of the attempt, per item: { result, response } | null

  function packEarlier(earlier, longest) {
    if (!Array.isArray(earlier) || !earlier.some(Boolean)) return {};
    return {
      p: earlier.map(function (e) { return e ? [e.result === 'correct' ? 1 : 0, cut(String(e.response), longest)] : 0; }),
    };
  }

  function unpackEarlier(p, count) {
    if (!Array.isArray(p) || p.length !== count) return null;
    const earlier = [];
    for (const t of p) {
      if (t === 0) {
        earlier.push(null);
        continue;
      }
      if (!Array.isArray(t) || t.length !== 2 || (t[0] !== 0 && t[0] !== 1) || typeof t[1] !== 'string' ||
          t[1].length > RESPONSE_LENGTH) return null;
      earlier.push({ result: t[0] === 1 ? 'correct' : 'wrong', response: t[1] });
    }
    return earlier.some(Boolean) ? earlier : null;
  }

  // The text of state, within LIMIT: what the student typed is cut short, all
  // texts alike, only as far as it must be. '' for a kind we do not keep.
  function encode(id, kind, state) {
    const codec = KINDS[kind];
    if (!codec) return '';
    const write = function (longest) {
      return JSON.stringify(Object.assign({ v: VERSION, id: id, k: kind }, codec.pack(state, longest),
                                          packEarlier(state.earlier, longest)));
    };
    let text = write(Infinity);
    if (text.length <= LIMIT) return text;
    let low = 0;
    let high = LIMIT;
    while (low < high) {
      const mid = Math.ceil((low + high) / 2);
      if (write(mid).length <= LIMIT) low = mid;
      else high = mid - 1;
    }
    text = write(low);
    return text.length <= LIMIT ? text : '';
  }

  // The state that text holds for this sheet (id, kind, the sheet as read), or null.
  function decode(text, id, kind, sheet) {
    const codec = KINDS[kind];
    if (!codec || typeof text !== 'string' || !text || text.length > LIMIT || !sheet) return null;
    let data;
    try {
      data = JSON.parse(text);
    } catch (e) {
      return null;
    }
    if (!data || typeof data !== 'object' || data.v !== VERSION || data.id !== id || data.k !== kind) return null;
    try {
      const state = codec.unpack(data, sheet);
      if (!state || !('p' in data)) return state;
      const earlier = unpackEarlier(data.p, itemCount(kind, sheet));
      if (!earlier) return null;
      state.earlier = earlier;
      return state;
    } catch (e) {
      return null;
    }
  }

  return { LIMIT: LIMIT, identity: identity, encode: encode, decode: decode, fnv64: fnv64 };
});
