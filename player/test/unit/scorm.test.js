'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const Scorm = require('../../js/scorm.js');
const PlayState = require('../../js/play-state.js');

const SCORM_AGAIN = path.join(__dirname, '..', '..', 'node_modules', 'scorm-again', 'dist', 'scorm12.js');

// A SCORM 1.2 API that records every call; values holds what LMSGetValue answers.
function fakeApi(values, faults) {
  const calls = [];
  const api = {};
  ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish'].forEach(function (name) {
    api[name] = function () {
      const args = Array.from(arguments);
      calls.push([name].concat(args));
      if (faults && faults[name]) return faults[name](args);
      if (name === 'LMSGetValue') return values[args[0]] === undefined ? '' : values[args[0]];
      if (name === 'LMSSetValue') values[args[0]] = args[1];
      return 'true';
    };
  });
  return { api: api, calls: calls, values: values };
}

function final(doc, score) {
  doc.dispatchEvent(new CustomEvent('fitxes:final', {
    detail: { kind: 'test', right: 3, total: 3, firstTry: 2, errors: 1, score: score },
  }));
}

function frame(props) {
  const win = new EventTarget();
  Object.assign(win, props);
  if (!('parent' in win)) win.parent = win;
  return win;
}

test('findApi: up the parents, then the opener, never past the bound, across origins', function () {
  const { api } = fakeApi({});
  const top = frame({ API: api });
  const middle = frame({ parent: top });
  const page = frame({ parent: middle });
  assert.strictEqual(Scorm.findApi(page), api);

  const foreign = {};
  Object.defineProperty(foreign, 'API', { get: function () { throw new Error('cross-origin'); } });
  Object.defineProperty(foreign, 'parent', { get: function () { throw new Error('cross-origin'); } });
  assert.strictEqual(Scorm.findApi(frame({ parent: foreign })), null);

  const opened = frame({ opener: frame({ API: api }) });
  assert.strictEqual(Scorm.findApi(opened), api);

  let deep = frame({ API: api });
  for (let i = 0; i < Scorm.MAX_STEPS; i++) deep = frame({ parent: deep });
  assert.strictEqual(Scorm.findApi(deep), null, 'the API more than MAX_STEPS frames up is not looked for');

  // A loop of parents that never reaches a top still ends.
  const a = frame({});
  const b = frame({ parent: a });
  a.parent = b;
  assert.strictEqual(Scorm.findApi(a), null);
  assert.strictEqual(Scorm.connect(frame({}), new EventTarget(), null), null);
});

test('a platform that throws or refuses never stops the play', function () {
  const thrower = function () { throw new Error('LMS down'); };
  const fake = fakeApi({}, { LMSGetValue: thrower, LMSSetValue: thrower, LMSCommit: thrower, LMSFinish: thrower });
  const win = frame({ API: fake.api });
  const doc = new EventTarget();
  assert.ok(Scorm.connect(win, doc, function () { throw new Error('no bundle'); }));
  assert.doesNotThrow(function () { final(doc, 50); });
  assert.doesNotThrow(function () { win.dispatchEvent(new Event('pagehide')); });

  const refused = fakeApi({}, { LMSInitialize: function () { return 'false'; } });
  const doc2 = new EventTarget();
  assert.strictEqual(Scorm.connect(frame({ API: refused.api }), doc2, null), null);
  final(doc2, 50);
  assert.deepStrictEqual(refused.calls.map(function (c) { return c[0]; }), ['LMSInitialize']);
});

// scorm-again's SCORM 1.2 API as a platform gives it, loaded with data; log
// gets every value set, each commit and the finish, in order.
function platform(data) {
  const holder = {};
  new Function(fs.readFileSync(SCORM_AGAIN, 'utf8')).call(holder);
  const api = new holder.Scorm12API({ logLevel: 5 });
  api.loadFromFlattenedJSON(Object.assign({ 'cmi.core.lesson_mode': 'normal', 'cmi.core.credit': 'credit' }, data));
  const log = [];
  const setValue = api.LMSSetValue.bind(api);
  const commit = api.LMSCommit.bind(api);
  const finish = api.LMSFinish.bind(api);
  api.LMSSetValue = function (name, value) {
    const answer = setValue(name, value);
    log.push(name + '=' + value + (answer === 'true' ? '' : ' refused'));
    return answer;
  };
  api.LMSCommit = function (arg) { log.push('commit'); return commit(arg); };
  api.LMSFinish = function (arg) { log.push('finish'); return finish(arg); };
  return { api: api, log: log };
}

// A test sheet of three questions, as far as the kept state needs it.
const SHEET = { questions: [1, 2, 3].map(function (n) { return { number: n, answers: ['x', 'y', 'z'], right: n - 1 }; }) };
const ID = 'f17e5c0d9a3b2c41';
// Question 1 right at once, 2 wrong first (c) and then right, 3 still open after a wrong b.
const MIDWAY = { errors: 2, questions: [
  { first: 0, wrong: [], solved: true }, { first: 2, wrong: [2], solved: true }, { first: 1, wrong: [1], solved: false },
] };
const KEPT = PlayState.encode(ID, 'test', MIDWAY);
const ITEMS = [
  { id: 'pregunta1', type: 'choice', response: 'a', pattern: 'a', result: 'correct' },
  { id: 'pregunta2', type: 'choice', response: 'c', pattern: 'b', result: 'wrong' },
  { id: 'pregunta3', type: 'choice', response: '', pattern: 'c', result: 'wrong' },
];
const SENT = [
  'cmi.interactions.0.id=pregunta1', 'cmi.interactions.0.type=choice', 'cmi.interactions.0.student_response=a',
  'cmi.interactions.0.correct_responses.0.pattern=a', 'cmi.interactions.0.result=correct',
  'cmi.interactions.1.id=pregunta2', 'cmi.interactions.1.type=choice', 'cmi.interactions.1.student_response=c',
  'cmi.interactions.1.correct_responses.0.pattern=b', 'cmi.interactions.1.result=wrong',
  // Never answered (the solution ended the play): no response at all.
  'cmi.interactions.2.id=pregunta3', 'cmi.interactions.2.type=choice',
  'cmi.interactions.2.correct_responses.0.pattern=c', 'cmi.interactions.2.result=wrong',
];
function graded(score, status) {
  return ['cmi.core.score.raw=' + score, 'cmi.core.score.min=0', 'cmi.core.score.max=100',
          'cmi.core.lesson_status=' + status, 'cmi.core.session_time=0001:02:05.25', 'cmi.core.exit=',
          'cmi.suspend_data='].concat(SENT, ['commit']);
}
const LEFT = ['cmi.core.session_time=0001:02:05.25', 'cmi.core.exit=suspend', 'cmi.suspend_data=' + KEPT, 'commit', 'finish'];

// lms: the platform's data at start; play: 'end' (the play ends at 67 %, then the page
// goes) or 'leave' (the page goes before the end); then what was set and committed, in order.
const VISITS = [
  { name: 'normal, with credit', lms: {}, play: 'end', note: '',
    log: ['cmi.core.lesson_status=incomplete'].concat(graded(67, 'completed'), ['finish']) },
  { name: 'an LMS that names no mode nor credit', lms: { 'cmi.core.lesson_mode': '', 'cmi.core.credit': '' }, play: 'end', note: '',
    log: ['cmi.core.lesson_status=incomplete'].concat(graded(67, 'completed'), ['finish']) },
  { name: 'normal, left before the end', lms: {}, play: 'leave', note: '',
    log: ['cmi.core.lesson_status=incomplete'].concat(LEFT) },
  { name: 'review', lms: { 'cmi.core.lesson_mode': 'review', 'cmi.core.lesson_status': 'passed' }, play: 'end',
    note: Scorm.NOTE_UNCOUNTED, log: ['finish'] },
  { name: 'review, left before the end', lms: { 'cmi.core.lesson_mode': 'review' }, play: 'leave',
    note: Scorm.NOTE_UNCOUNTED, log: ['finish'] },
  { name: 'browse', lms: { 'cmi.core.lesson_mode': 'browse' }, play: 'end', note: Scorm.NOTE_UNCOUNTED,
    log: ['cmi.core.lesson_status=browsed', 'commit', 'finish'] },
  { name: 'browse an attempt already passed', lms: { 'cmi.core.lesson_mode': 'browse', 'cmi.core.lesson_status': 'passed' },
    play: 'leave', note: Scorm.NOTE_UNCOUNTED, log: ['finish'] },
  { name: 'no-credit', lms: { 'cmi.core.credit': 'no-credit' }, play: 'end', note: Scorm.NOTE_UNCOUNTED,
    log: ['cmi.core.lesson_status=incomplete', 'finish'] },
  { name: 'a resumed attempt', lms: { 'cmi.core.entry': 'resume', 'cmi.core.lesson_status': 'incomplete', 'cmi.suspend_data': KEPT },
    play: 'end', note: '', resume: MIDWAY, log: graded(67, 'completed').concat(['finish']) },
  { name: 'a resumed attempt left again', lms: { 'cmi.core.entry': 'resume', 'cmi.core.lesson_status': 'incomplete', 'cmi.suspend_data': KEPT },
    play: 'leave', note: '', resume: MIDWAY, log: LEFT },
  { name: 'kept data without entry "resume" is not taken up',
    lms: { 'cmi.core.lesson_status': 'incomplete', 'cmi.suspend_data': KEPT }, play: 'end', note: '',
    log: graded(67, 'completed').concat(['finish']) },
  { name: 'an attempt whose graded play already ended',
    lms: { 'cmi.core.lesson_status': 'passed', 'cmi.core.score.raw': '100' }, play: 'end', note: Scorm.NOTE_PRACTICE,
    log: ['finish'] },
  { name: 'the same, left mid-play: nothing kept',
    lms: { 'cmi.core.lesson_status': 'failed', 'cmi.core.score.raw': '20' }, play: 'leave', note: Scorm.NOTE_PRACTICE,
    log: ['finish'] },
  { name: 'a mastery score from the LMS', lms: { 'cmi.student_data.mastery_score': '70' }, play: 'end', note: '',
    log: ['cmi.core.lesson_status=incomplete'].concat(graded(67, 'failed'), ['finish']) },
  { name: 'a mastery score from the LMS before the export\'s', lms: { 'cmi.student_data.mastery_score': '60' }, mark: 90,
    play: 'end', note: '', log: ['cmi.core.lesson_status=incomplete'].concat(graded(67, 'passed'), ['finish']) },
  { name: 'only the export\'s mark', lms: {}, mark: 67, play: 'end', note: '',
    log: ['cmi.core.lesson_status=incomplete'].concat(graded(67, 'passed'), ['finish']) },
];

for (const row of VISITS) {
  test('a visit to the platform: ' + row.name, function () {
    const lms = platform(row.lms);
    const win = frame({ API: lms.api });
    const doc = new EventTarget();
    let time = 5000;
    const session = Scorm.connect(win, doc, function () { return row.mark === undefined ? null : row.mark; },
                                  function () { return time; });
    const joined = session.begin({ id: ID, kind: 'test', sheet: SHEET,
                                   state: function () { return MIDWAY; }, items: function () { return ITEMS; } });
    assert.deepStrictEqual(joined, { resume: row.resume || null, note: row.note });
    time += ((1 * 60 + 2) * 60 + 5) * 1000 + 259;
    if (row.play === 'end') final(doc, 67);
    win.dispatchEvent(new Event('pagehide'));
    win.dispatchEvent(new Event('pagehide'));
    final(doc, 100);
    assert.deepStrictEqual(lms.log, row.log);
  });
}

test('one graded play per visit: a later end, after "Torna a començar", sends nothing', function () {
  const lms = platform({});
  const win = frame({ API: lms.api });
  const doc = new EventTarget();
  const session = Scorm.connect(win, doc, null);
  const play = { id: ID, kind: 'test', sheet: SHEET, state: function () { return MIDWAY; }, items: function () { return []; } };
  assert.strictEqual(session.begin(play).note, '');
  final(doc, 100);
  const sent = lms.log.length;
  assert.strictEqual(session.begin(play).note, Scorm.NOTE_PRACTICE);
  final(doc, 33);
  win.dispatchEvent(new Event('pagehide'));
  assert.deepStrictEqual(lms.log.slice(sent), ['finish']);
  assert.strictEqual(lms.api.LMSGetValue('cmi.core.score.raw'), '100');
  assert.strictEqual(lms.api.LMSGetValue('cmi.core.lesson_status'), 'completed');
});

const REFUSALS = [
  { name: 'no interactions at all', values: {}, faults: null, sent: [] },
  { name: 'interactions refused at the first type', values: { 'cmi.interactions._children': 'id,type,result' },
    faults: { LMSSetValue: function (args) { return /^cmi\.interactions\.0\.type$/.test(args[0]) ? 'false' : 'true'; } },
    sent: ['cmi.interactions.0.id', 'cmi.interactions.0.type'] },
  { name: 'interactions after the two the LMS holds', values: { 'cmi.interactions._children': 'id,type', 'cmi.interactions._count': '2' },
    faults: null, sent: SENT.map(function (s) { return s.split('=')[0].replace(/\.(\d)\./, function (m, n) { return '.' + (Number(n) + 2) + '.'; }); }) },
];
for (const row of REFUSALS) {
  test('the rest is sent and committed all the same: ' + row.name, function () {
    const fake = fakeApi(Object.assign({}, row.values), row.faults);
    const doc = new EventTarget();
    const session = Scorm.connect(frame({ API: fake.api }), doc, null);
    session.begin({ id: ID, kind: 'test', sheet: SHEET, items: function () { return ITEMS; } });
    final(doc, 67);
    const names = fake.calls.filter(function (c) { return c[0] !== 'LMSGetValue'; }).map(function (c) { return c[1] || c[0]; });
    assert.deepStrictEqual(names.filter(function (n) { return /interactions/.test(n); }), row.sent);
    assert.ok(fake.calls.some(function (c) { return c[1] === 'cmi.core.score.raw' && c[2] === '67'; }), 'the score is sent');
    assert.strictEqual(names[names.length - 1], 'LMSCommit');
  });
}

const TIMES = [
  [0, '0000:00:00.00'], [9, '0000:00:00.00'], [1239, '0000:00:01.23'], [59999, '0000:00:59.99'],
  [3600000 * 25 + 61000, '0025:01:01.00'], [-5, '0000:00:00.00'], [1e15, '9999:59:59.99'],
];
for (const [ms, text] of TIMES) {
  test('session time in SCORM 1.2\'s form: ' + ms + ' ms is ' + text, function () {
    assert.strictEqual(Scorm.timespan(ms), text);
  });
}

// Items of the three-question sheet as a play leaves them: per question, the letter of its
// first try and whether it was right, or null where it was never tried.
function itemsOf(tries) {
  return tries.map(function (t, i) {
    const pattern = 'abc'[i];
    return { id: 'pregunta' + (i + 1), type: 'choice', tried: !!t, response: t ? t : '', pattern: pattern,
             result: t === pattern ? 'correct' : 'wrong' };
  });
}

// plays: the first tries of each play of one graded attempt, the last one ended (at the
// score its own view gives); between them "Torna a començar", or, where leave is set, the
// page left and the attempt resumed on a new page. Then the attempt's first tries are graded.
const ATTEMPTS = [
  { name: 'a try, a restart, a perfect play: the try stays', plays: [['c', null, null], ['a', 'b', 'c']],
    notes: ['', Scorm.NOTE_CARRIED], score: '67', answers: ['c wrong', 'b correct', 'c correct'] },
  { name: 'right at once, then missed after a restart: still right', plays: [['a', null, 'a'], ['b', 'b', 'c']],
    notes: ['', Scorm.NOTE_CARRIED], score: '67', answers: ['a correct', 'b correct', 'a wrong'] },
  { name: 'tries over three plays: each item by its very first', plays: [['c', null, null], ['a', 'a', null], ['a', 'b', 'c']],
    notes: ['', Scorm.NOTE_CARRIED, Scorm.NOTE_CARRIED], score: '33', answers: ['c wrong', 'a wrong', 'c correct'] },
  { name: 'nothing tried before the restart: the play as it ends', plays: [[null, null, null], ['a', 'c', 'c']],
    notes: ['', ''], score: '67', answers: ['a correct', 'c wrong', 'c correct'] },
  { name: 'a try, a restart, then left and resumed: the try comes back with the play',
    plays: [['c', null, null], ['a', null, null], ['a', 'b', 'c']], leave: 1,
    notes: ['', Scorm.NOTE_CARRIED, Scorm.NOTE_CARRIED], score: '67', answers: ['c wrong', 'b correct', 'c correct'] },
];
for (const row of ATTEMPTS) {
  test('one graded attempt: ' + row.name, function () {
    const data = {};
    let lms = platform(data);
    let win = frame({ API: lms.api });
    let doc = new EventTarget();
    let session = Scorm.connect(win, doc, null);
    const notes = [];
    row.plays.forEach(function (tries, k) {
      const items = itemsOf(tries);
      // The question right at its first try is solved; a wrong one is left open.
      const current = {
        id: ID, kind: 'test', sheet: SHEET, items: function () { return items; },
        state: function () {
          return { errors: 3, questions: tries.map(function (t, i) {
            const right = t === 'abc'[i];
            return { first: t ? 'abc'.indexOf(t) : -1, wrong: t && !right ? ['abc'.indexOf(t)] : [], solved: right };
          }) };
        },
      };
      const joined = session.begin(current);
      notes.push(joined.note);
      if (k === row.plays.length - 1) final(doc, 67);
      else if (row.leave === k) {
        win.dispatchEvent(new Event('pagehide'));
        lms = platform({ 'cmi.core.entry': 'resume', 'cmi.core.lesson_status': 'incomplete',
                         'cmi.suspend_data': lms.api.LMSGetValue('cmi.suspend_data') });
        win = frame({ API: lms.api });
        doc = new EventTarget();
        session = Scorm.connect(win, doc, null);
      }
    });
    assert.deepStrictEqual(notes, row.notes);
    assert.strictEqual(lms.api.LMSGetValue('cmi.core.score.raw'), row.score);
    // The platform does not read interactions back: what was sent.
    const sent = function (n, name) {
      const line = lms.log.find(function (l) { return l.startsWith('cmi.interactions.' + n + '.' + name + '='); });
      return line ? line.slice(line.indexOf('=') + 1) : '(none)';
    };
    const answers = [0, 1, 2].map(function (n) { return sent(n, 'student_response') + ' ' + sent(n, 'result'); });
    assert.deepStrictEqual(answers, row.answers);
  });
}
