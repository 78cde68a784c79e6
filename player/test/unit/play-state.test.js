'use strict';
const test = require('node:test');
const assert = require('node:assert');
const PlayState = require('../../js/play-state.js');
const SheetFormat = require('../../js/format/sheet-format.js');

const ID = '0123456789abcdef';

// The sheets as far as a kept state needs them, at the format's largest.
function pairs(n) {
  return { pairs: Array.from({ length: n }, function (x, i) { return { left: 'l' + i, right: 'r' + i }; }) };
}
function questions(n, answers) {
  return {
    questions: Array.from({ length: n }, function (x, i) {
      return { number: i + 1, answers: Array.from({ length: answers }, String), right: i % answers };
    }),
  };
}
function gaps(n) {
  return { gaps: Array.from({ length: n }, function (x, i) { return { word: 'paraula' + i }; }) };
}

const MAX = {
  relacions: pairs(SheetFormat.PAIRS.max),
  test: questions(SheetFormat.QUESTIONS.max, SheetFormat.ANSWERS.max),
  text: gaps(SheetFormat.HIDDEN_WORDS.max),
};

// A long answer with what JSON must escape and letters outside the BMP.
const LONG = '"\\\u0001😀ç'.repeat(60);

// States as the views make them, each the worst a student can leave: every
// try wrong first, the error counts high, every gap typed long, and every item
// tried in an earlier play of the attempt, the gaps again long.
const WORST = {
  relacions: {
    errors: 99999,
    made: [1, 2, 3, 4, 5],
    first: [[0, 1], [2, 1], [2, 3], [4, 3], [4, 5], [0, 5]],
    earlier: MAX.relacions.pairs.map(function (p, i) { return { result: 'wrong', response: (i + 1) + '.f' }; }),
  },
  test: {
    errors: 99999,
    questions: MAX.test.questions.map(function (q, i) {
      const wrong = [0, 1, 2, 3, 4].filter(function (a) { return a !== q.right; });
      return { first: wrong[0], wrong: wrong, solved: i > 0 };
    }),
    earlier: MAX.test.questions.map(function () { return { result: 'wrong', response: 'e' }; }),
  },
  text: {
    checks: 999, errors: 99999, strict: true,
    gaps: MAX.text.gaps.map(function (g, i) {
      return { right: i % 3 === 0, firstTry: i % 6 === 0, marked: i % 3 === 1, first: LONG + i, value: i % 3 === 0 ? '' : LONG };
    }),
    earlier: MAX.text.gaps.map(function (g, i) { return { result: i % 2 ? 'correct' : 'wrong', response: LONG.slice(0, 255) }; }),
  },
};

for (const kind of Object.keys(WORST)) {
  test('the largest sheet of kind ' + kind + ' fits and reads back', function () {
    const text = PlayState.encode(ID, kind, WORST[kind]);
    assert.ok(text.length > 0 && text.length <= PlayState.LIMIT, kind + ': ' + text.length + ' characters');
    const back = PlayState.decode(text, ID, kind, MAX[kind]);
    assert.ok(back, 'it reads back');
    if (kind !== 'text') {
      assert.deepStrictEqual(back, WORST[kind]);
      return;
    }
    // What was typed is cut, never changed, and never split inside a character.
    back.gaps.forEach(function (g, i) {
      const was = WORST.text.gaps[i];
      assert.deepStrictEqual([g.right, g.firstTry, g.marked], [was.right, was.firstTry, was.marked]);
      assert.ok(was.first.startsWith(g.first) && was.value.startsWith(g.value), 'gap ' + i);
      assert.ok(!/[\ud800-\udbff]$/.test(g.first) && !/[\ud800-\udbff]$/.test(g.value), 'gap ' + i);
    });
    back.earlier.forEach(function (e, i) {
      assert.strictEqual(e.result, WORST.text.earlier[i].result, 'earlier ' + i);
      assert.ok(WORST.text.earlier[i].response.startsWith(e.response), 'earlier ' + i);
    });
    assert.ok(back.gaps[1].value.length > 0 && back.gaps[1].first.length > 0, 'the room is shared out, not thrown away');
  });
}

// A small play of each kind left midway, which must come back exactly.
const MIDWAY = {
  relacions: { sheet: pairs(3), state: { errors: 2, made: [1], first: [[0, 2], [1, 1], null] } },
  test: {
    sheet: questions(3, 3),
    state: { errors: 1, questions: [{ first: 0, wrong: [], solved: true }, { first: 0, wrong: [0], solved: false },
                                     { first: -1, wrong: [], solved: false }],
             earlier: [null, { result: 'wrong', response: 'c' }, { result: 'correct', response: 'c' }] },
  },
  text: {
    sheet: gaps(3),
    state: { checks: 2, errors: 3, strict: false, gaps: [
      { right: true, firstTry: true, marked: false, first: 'Paraula0', value: '' },
      { right: false, firstTry: false, marked: true, first: '', value: 'què?' },
      { right: false, firstTry: false, marked: false, first: 'x', value: 'mig escrit' },
    ] },
  },
};

for (const kind of Object.keys(MIDWAY)) {
  test('a play of kind ' + kind + ' left midway reads back as it was', function () {
    const { sheet, state } = MIDWAY[kind];
    assert.deepStrictEqual(PlayState.decode(PlayState.encode(ID, kind, state), ID, kind, sheet), state);
  });
}

// What no play of this sheet could have left: each starts afresh.
function kept(kind, change) {
  const data = JSON.parse(PlayState.encode(ID, kind, MIDWAY[kind].state));
  change(data);
  return JSON.stringify(data);
}
const REFUSED = [
  ['another sheet', 'test', function () { return PlayState.encode('fedcba9876543210', 'test', MIDWAY.test.state); }],
  ['another kind', 'text', function () { return PlayState.encode(ID, 'test', MIDWAY.test.state); }],
  ['broken', 'relacions', function () { return PlayState.encode(ID, 'relacions', MIDWAY.relacions.state).slice(0, -3); }],
  ['4,096 characters of something else', 'text', function () { return 'x'.repeat(4096); }],
  ['longer than SCORM keeps', 'test', function () { return PlayState.encode(ID, 'test', MIDWAY.test.state) + ' '.repeat(4096); }],
  ['another version', 'test', function () { return kept('test', function (d) { d.v = 2; }); }],
  ['not an object', 'test', function () { return '[1]'; }],
  ['a pair made twice', 'relacions', function () { return kept('relacions', function (d) { d.m = [1, 1]; }); }],
  ['a pair made with no try', 'relacions', function () { return kept('relacions', function (d) { d.m = [1, 2]; }); }],
  ['a try not of its pair', 'relacions', function () { return kept('relacions', function (d) { d.f[0] = [1, 2]; }); }],
  ['every pair made', 'relacions', function () { return kept('relacions', function (d) { d.m = [0, 1, 2]; d.f = [[0, 0], [1, 1], [2, 2]]; }); }],
  ['fewer errors than wrong tries', 'relacions', function () { return kept('relacions', function (d) { d.e = 0; }); }],
  ['an answer the question lacks', 'test', function () { return kept('test', function (d) { d.q[2] = [3, 8, 0]; }); }],
  ['right at once yet wrong before', 'test', function () { return kept('test', function (d) { d.q[0] = [0, 2, 1]; }); }],
  ['every question solved', 'test', function () { return kept('test', function (d) { d.q[1] = [0, 1, 1]; d.q[2] = [2, 0, 1]; }); }],
  ['a question too few', 'test', function () { return kept('test', function (d) { d.q.pop(); }); }],
  ['right at the first check yet not right', 'text', function () { return kept('text', function (d) { d.g[1][0] = 2; }); }],
  ['typed before any check', 'text', function () { return kept('text', function (d) { d.c = 0; }); }],
  ['every gap right', 'text', function () { return kept('text', function (d) { d.g[1][0] = 1; d.g[2][0] = 1; }); }],
  ['a count that is no count', 'text', function () { return kept('text', function (d) { d.e = -1; }); }],
  ['earlier tries of too few items', 'test', function () { return kept('test', function (d) { d.p.pop(); }); }],
  ['an earlier try neither right nor wrong', 'test', function () { return kept('test', function (d) { d.p[1][0] = 2; }); }],
  ['an earlier answer longer than the platform keeps', 'test', function () { return kept('test', function (d) { d.p[1][1] = 'c'.repeat(256); }); }],
  ['earlier tries of no item', 'test', function () { return kept('test', function (d) { d.p = [0, 0, 0]; }); }],
];
for (const [what, kind, text] of REFUSED) {
  test('a kept state that is no state of this sheet starts afresh: ' + what, function () {
    assert.strictEqual(PlayState.decode(text(), ID, kind, MIDWAY[kind].sheet), null);
  });
}

test('the identity follows what the sheet plays, and only that', function () {
  const read = { kind: 'text', title: 'El gat', sheet: { text: 'El gat menja', gaps: [{ word: 'gat' }] }, problems: [] };
  const same = JSON.parse(JSON.stringify(read));
  same.problems = ['un avís'];
  const retitled = Object.assign({}, read, { title: 'El gos' });
  const reworded = Object.assign({}, read, { sheet: { text: 'El gat beu', gaps: [{ word: 'gat' }] } });
  assert.match(PlayState.identity(read), /^[0-9a-f]{16}$/);
  assert.strictEqual(PlayState.identity(same), PlayState.identity(read));
  assert.notStrictEqual(PlayState.identity(retitled), PlayState.identity(read));
  assert.notStrictEqual(PlayState.identity(reworded), PlayState.identity(read));
  const bytes = new TextEncoder();
  // FNV-1a's published 64-bit values.
  assert.deepStrictEqual(['', 'a', 'foobar'].map(function (t) { return PlayState.fnv64(bytes.encode(t)); }),
                         ['cbf29ce484222325', 'af63dc4c8601ec8c', '85944171f73967e8']);
});
