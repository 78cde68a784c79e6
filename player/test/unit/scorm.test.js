'use strict';
const test = require('node:test');
const assert = require('node:assert');
const Scorm = require('../../js/scorm.js');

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

function frame(props) {
  const win = new EventTarget();
  Object.assign(win, props);
  if (!('parent' in win)) win.parent = win;
  return win;
}

function final(doc, score) {
  doc.dispatchEvent(new CustomEvent('fitxes:final', {
    detail: { kind: 'test', right: 4, total: 4, firstTry: 3, errors: 1, score: score },
  }));
}

function sets(calls) {
  return calls.filter(function (c) { return c[0] === 'LMSSetValue'; }).map(function (c) { return c[1] + '=' + c[2]; });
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

const ENDS = [
  { name: 'no mark: completed', lms: {}, mark: null, score: 75, status: 'completed' },
  { name: 'export mark met: passed', lms: {}, mark: 75, score: 75, status: 'passed' },
  { name: 'export mark missed: failed', lms: {}, mark: 76, score: 75, status: 'failed' },
  { name: 'the platform\'s mark before the export\'s', lms: { 'cmi.student_data.mastery_score': '80' }, mark: 50, score: 75, status: 'failed' },
  { name: 'a platform mark of 0 is a mark', lms: { 'cmi.student_data.mastery_score': '0' }, mark: null, score: 0, status: 'passed' },
  { name: 'an empty platform mark is none', lms: { 'cmi.student_data.mastery_score': '' }, mark: 60, score: 60, status: 'passed' },
];
for (const row of ENDS) {
  test('end of a play: ' + row.name, function () {
    const fake = fakeApi(Object.assign({}, row.lms));
    const win = frame({ API: fake.api });
    const doc = new EventTarget();
    Scorm.connect(win, doc, function () { return row.mark; });
    final(doc, row.score);
    assert.deepStrictEqual(sets(fake.calls), [
      'cmi.core.lesson_status=incomplete',
      'cmi.core.score.raw=' + row.score, 'cmi.core.score.min=0', 'cmi.core.score.max=100',
      'cmi.core.lesson_status=' + row.status,
    ]);
    assert.deepStrictEqual(fake.calls[fake.calls.length - 1], ['LMSCommit', ''], 'committed right at the end');
  });
}

for (const held of ['passed', 'completed', 'failed', 'incomplete']) {
  test('a status the platform holds is never lowered at start; each end commits again; pagehide finishes once: ' + held, function () {
    const fake = fakeApi({ 'cmi.core.lesson_status': held });
    const win = frame({ API: fake.api });
    const doc = new EventTarget();
    Scorm.connect(win, doc, function () { return null; });
    assert.deepStrictEqual(sets(fake.calls), [], held);
    final(doc, 40);
    final(doc, 100);
    assert.strictEqual(fake.calls.filter(function (c) { return c[0] === 'LMSCommit'; }).length, 2);
    assert.strictEqual(fake.values['cmi.core.score.raw'], '100');
    win.dispatchEvent(new Event('pagehide'));
    win.dispatchEvent(new Event('pagehide'));
    final(doc, 10);
    assert.deepStrictEqual(fake.calls.filter(function (c) { return c[0] === 'LMSFinish'; }), [['LMSFinish', '']]);
    assert.strictEqual(fake.values['cmi.core.score.raw'], '100', 'nothing is sent after the finish');
  });
}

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
