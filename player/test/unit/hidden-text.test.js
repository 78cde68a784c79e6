'use strict';
const test = require('node:test');
const assert = require('node:assert');
const HiddenText = require('../../js/format/hidden-text.js');
const Entities = require('../../js/format/entities.js');

function entries(list) {
  return list.map(function (e, i) {
    return { number: i + 1, word: e[0], offsetText: e[1] === undefined ? undefined : String(e[1]) };
  });
}

// Offsets count UTF-16 units of the decoded value: CR ~ and CR LF two, a lone CR or LF one,
// a character outside the BMP two.
const OFFSETS = [
  // [why, raw text, word, offset, text shown]
  ['marked break CR ~', 'El gat\r~menja peix', 'peix', 14, 'El gat\nmenja peix'],
  ['unmarked break CR LF', 'El gat\r\nmenja peix', 'peix', 14, 'El gat\nmenja peix'],
  ['lone CR', 'El gat\rmenja peix', 'peix', 13, 'El gat\nmenja peix'],
  ['lone LF', 'El gat\nmenja peix', 'peix', 13, 'El gat\nmenja peix'],
  ['astral character written &#128512;', 'Un &#128512; gat', 'gat', 6, 'Un \ud83d\ude00 gat'],
  ['astral character as is', 'Un \ud83d\ude00 gat', 'gat', 6, 'Un \ud83d\ude00 gat'],
  ['references and a marked break', 'a &quot;b&quot;\r~gat', 'gat', 7, 'a "b"\ngat'],
  ['a reference right after a break', 'a\r&amp;\r~&#128512; gat', 'gat', 8, 'a\n&\n\ud83d\ude00 gat'],
  ['a tilde not after CR stays', 'a ~ gat', 'gat', 4, 'a ~ gat'],
  ['lone CR, CR ~, LF, lone CR in a row', 'a\r\r~b\n\rc ~ gat', 'gat', 11, 'a\n\nb\n\nc ~ gat'],
  ['CR LF then ~ is a break and a tilde', 'a\r\n~ gat', 'gat', 5, 'a\n~ gat'],
];

for (const [why, raw, word, offset, shown] of OFFSETS) {
  test('offsets land on the word: ' + why, function () {
    const problems = [];
    const built = HiddenText.build(raw, entries([[word, offset]]), problems);
    assert.deepStrictEqual(problems, [], why);
    assert.strictEqual(built.gaps.length, 1, why);
    assert.strictEqual(built.gaps[0].offset, offset, why);
    assert.strictEqual(Entities.decode(raw).substr(built.gaps[0].offset, built.gaps[0].length), word, why);
    assert.strictEqual(built.text, shown, why);
    const joined = built.segments.map(function (s) { return s.text !== undefined ? s.text : built.gaps[s.gap].word; }).join('');
    assert.strictEqual(joined, shown, why + ': segments and gaps make the text');
  });
}

test('segments follow the text, gaps sorted by offset', function () {
  const problems = [];
  const built = HiddenText.build('El gat\r~menja peix.', entries([['peix', 14], ['El', 0], ['gat', 3]]), problems);
  assert.deepStrictEqual(problems, []);
  assert.deepStrictEqual(built.gaps.map(function (g) { return [g.word, g.offset, g.length, g.number]; }),
    [['El', 0, 2, 2], ['gat', 3, 3, 3], ['peix', 14, 4, 1]]);
  assert.deepStrictEqual(built.segments,
    [{ gap: 0 }, { text: ' ' }, { gap: 1 }, { text: '\nmenja ' }, { gap: 2 }, { text: '.' }]);
});

const long = 'x'.repeat(39000) + ' gat ' + 'y'.repeat(31000) + ' gos ' + 'z'.repeat(100);

const RULES = [
  // [why, raw, [[word, offset], ...], expected [word, offset] gaps, problem patterns]
  ['a word hidden twice gives one gap', 'el gat menja', [['gat', 3], ['gat', 3]], [['gat', 3]], []],
  ['an overlap: the first stays', 'el gat menja', [['gat', 3], ['at', 4]], [['gat', 3]], []],
  ['an overlap: the first stays, in sheet order', 'el gat menja', [['at', 4], ['gat', 3]], [['at', 4]], []],
  ['text at the offset is not the word: nearest occurrence', 'gat gos gat', [['gat', 6]], [['gat', 8]], []],
  ['equally near: the later one', 'gat gos gat', [['gat', 4]], [['gat', 8]], []],
  ['negative offset of an older sheet: 16-bit wrap', long, [['gat', 39001 - 65536]], [['gat', 39001]], []],
  ['offset past 16 bits wrapped to a positive number', long, [['gos', 70006 - 65536]], [['gos', 70006]], []],
  ['word nowhere in the text is dropped', 'el gat menja', [['gos', 3], ['gat', 3]], [['gat', 3]],
    [/^La paraula «gos» \(Paraules1\) no apareix al text; no es pot amagar\.$/]],
  ['offset outside the text: nearest occurrence and a message', 'el gat menja', [['menja', 500]], [['menja', 7]],
    [/«menja» \(Punters1\) és 500, fora del text/]],
  ['offset outside the text and word absent: dropped', 'el gat menja', [['gos', 500]], [],
    [/«gos» \(Paraules1\) no apareix al text/]],
  ['offset missing: nearest the start', 'gat i gat', [['gat']], [['gat', 0]], [/Falta el paràmetre Punters1/]],
  ['offset not a number', 'gat i gat', [['gat', 'tres']], [['gat', 0]], [/Punters1 ha de ser un nombre, i és «tres»/]],
  ['empty word', 'gat', [['', 0]], [], [/Paraules1 és buida/]],
  ['a word chosen across an unmarked break matches the marked text', 'El gat\r~menja', [['gat\r\nmenja', 3]],
    [['gat\nmenja', 3]], []],
];

for (const [why, raw, list, expected, patterns] of RULES) {
  test('hidden-word rules: ' + why, function () {
    const problems = [];
    const built = HiddenText.build(raw, entries(list), problems);
    assert.deepStrictEqual(built.gaps.map(function (g) { return [g.word, g.offset]; }), expected, why);
    assert.strictEqual(problems.length, patterns.length, why + ': ' + problems.join(' | '));
    patterns.forEach(function (p, i) { assert.match(problems[i], p, why); });
  });
}

test('a gap spans its word in the decoded text, breaks inside it counted as written', function () {
  const problems = [];
  const built = HiddenText.build('El gat\r~menja peix', entries([['gat\r\nmenja', 3]]), problems);
  assert.deepStrictEqual(problems, []);
  assert.deepStrictEqual(built.gaps, [{ word: 'gat\nmenja', offset: 3, length: 10, number: 1 }]);
  assert.deepStrictEqual(built.segments, [{ text: 'El ' }, { gap: 0 }, { text: ' peix' }]);
});

// The words' search against the plain one it stands for: each word alone, through the whole
// text, at its offset, a wrapped one, or its nearest occurrence (a tie to the later one).
function plainLocate(text, word, offset) {
  for (let at = offset; at < text.length; at += HiddenText.WRAP) if (text.startsWith(word, at)) return at;
  const from = Math.min(offset, text.length);
  const after = text.indexOf(word, from);
  const before = text.lastIndexOf(word, from);
  if (after < 0) return before;
  if (before < 0) return after;
  return from - before < after - from ? before : after;
}

const SEARCHES = [
  // [why, text length, words planted]: long sparse texts send most words to the shared pass
  ['short, dense', 400, 60],
  ['long, sparse', 300000, 25],
  ['long, none planted', 200000, 0],
];
for (const [why, length, planted] of SEARCHES) {
  test('words found as the plain search finds them: ' + why, function () {
    let x = 20261220 + length;
    const below = function (n) { x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0; return x % n; };
    const piece = function (most) { let w = ''; for (let n = 1 + below(most); n > 0; n--) w += 'abc'[below(3)]; return w; };
    const identity = { toShown: function (at) { return at; } };
    for (let round = 0; round < 8; round++) {
      const chars = new Array(length).fill('x');
      for (let i = 0; i < planted; i++) {
        const w = piece(5);
        const at = below(Math.max(1, length - 5));
        for (let k = 0; k < w.length; k++) chars[at + k] = w[k];
      }
      const longWord = 'a'.repeat(300) + piece(3);
      if (round % 2 === 0 && length > 1000) {
        const at = below(length - 400);
        for (let k = 0; k < longWord.length; k++) chars[at + k] = longWord[k];
      }
      const text = chars.join('');
      const wanted = [];
      for (let i = 0; i < 40; i++) wanted.push({ word: piece(4), offset: below(length + 70000) });
      wanted.push({ word: longWord, offset: below(length) });
      wanted.push({ word: text.substr(length >> 1, 3), offset: (length >> 1) + HiddenText.WRAP });
      const found = HiddenText.locateAll(text, identity, text.length, wanted);
      wanted.forEach(function (w, k) {
        assert.strictEqual(found[k], plainLocate(text, w.word, w.offset), 'round ' + round + ': «' + w.word.slice(0, 20) + '» at ' + w.offset);
      });
    }
  });
}
