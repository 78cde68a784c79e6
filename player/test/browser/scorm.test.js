'use strict';
// A SCORM package made by the real program, run by a host page on 127.0.0.1
// that serves the SCORM 1.2 API of scorm-again, as a learning platform does:
// the package unzipped, index.html in an iframe, the mastery score read from
// the manifest, the platform's data of the attempt loaded first. The graded
// play must have its score and status committed before the student leaves, a
// later play must change nothing, and a play left midway must come back.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const h = require('./harness.js');
const { usePlatform, playCapitals: play } = require('./scorm-platform.js');

const stage = h.useStage();
const platform = usePlatform(stage, 'fitxes-scorm-');
const commits = platform.commits;

// Exports the package, unzips it where the host serves it; returns the manifest's mastery score.
function installPackage(name, passMark, sheet) {
  const program = process.env.FITXES_PROGRAM;
  if (!program || !fs.existsSync(program)) throw new Error('FITXES_PROGRAM must name the built fitxes program (CTest sets it).');
  const root = platform.root;
  const zip = path.join(root, name + '.zip');
  const args = ['--export-scorm', zip].concat(passMark === null ? [] : ['--pass-mark', String(passMark)],
                                             [path.join(stage.site, sheet || 'relacions-text.html')]);
  const exported = spawnSync(program, args, { encoding: 'utf8' });
  assert.equal(exported.status, 0, exported.stderr);
  const unzipped = spawnSync('unzip', ['-q', zip, '-d', path.join(root, name)], { encoding: 'utf8' });
  if (unzipped.error) throw new Error('unzip is not installed (scripts/setup installs it): ' + unzipped.error.message);
  assert.equal(unzipped.status, 0, unzipped.stderr);
  assert.deepEqual(fs.readdirSync(path.join(root, name)).sort(), ['imsmanifest.xml', 'index.html']);
  const manifest = fs.readFileSync(path.join(root, name, 'imsmanifest.xml'), 'utf8');
  const mastery = /<adlcp:masteryscore>(\d+)<\/adlcp:masteryscore>/.exec(manifest);
  return mastery ? mastery[1] : null;
}

const { visit, committedAfter } = platform;

// The student leaves the activity: the page goes, and the platform's session finishes.
// Returns the session time the activity last set.
async function leave(page) {
  await page.evaluate(function () { document.querySelector('iframe').src = 'about:blank'; });
  await page.waitForFunction(function () { return window.finished; });
  const sent = await page.evaluate(function () { return window.sent; });
  await h.closePage(page);
  const times = sent.filter(function (s) { return s[0] === 'cmi.core.session_time'; });
  return times.length ? times[times.length - 1][1] : null;
}

const TIMESPAN = /^\d{4}:[0-5]\d:[0-5]\d\.\d\d$/;

function last(name) {
  const sent = commits[name] || [];
  return sent.length ? sent[sent.length - 1].cmi : null;
}

function interactions(cmi) {
  const list = cmi.interactions && cmi.interactions.childArray ? cmi.interactions.childArray : Object.values(cmi.interactions || {});
  return list.map(function (i) {
    const pattern = i.correct_responses && (i.correct_responses.childArray || Object.values(i.correct_responses))[0];
    return [i.id, i.type, i.student_response, pattern ? pattern.pattern : '', i.result].join(' ');
  });
}

const ROWS = [
  { name: 'no-mark', passMark: null, platformMark: true, status: 'completed' },
  { name: 'mark-80', passMark: 80, platformMark: true, status: 'passed' },
  // A platform that does not pass the manifest's mastery score on: the export's mark counts.
  { name: 'mark-70-export-only', passMark: 70, platformMark: false, status: 'passed' },
];

for (const row of ROWS) {
  test('SCORM package, ' + row.name + ': the first play\'s 100 and «' + row.status + '» stay through a worse practice play', async function () {
    const mastery = installPackage(row.name, row.passMark);
    assert.equal(mastery, row.passMark === null ? null : String(row.passMark));
    const { page, frame } = await visit(row.name, {}, row.platformMark ? mastery : null);
    await play(frame, false);

    // Committed at the end, while the student is still on the page.
    const core = await committedAfter(row.name, 0);
    assert.equal(String(core.score.raw), '100');
    assert.equal(String(core.score.min), '0');
    assert.equal(String(core.score.max), '100');
    assert.equal(core.lesson_status, row.status);
    assert.equal(core.exit, '');
    assert.equal(last(row.name).suspend_data, '');
    assert.equal(await page.evaluate(function () { return window.finished; }), false);

    // A worse play after "Torna a començar" is practice: said on the play bar, sent nowhere.
    const before = commits[row.name].length;
    await frame.getByRole('button', { name: 'Torna a començar' }).click();
    await frame.getByText('La nota ja s\'ha enviat. Aquesta partida és de pràctica.', { exact: true }).waitFor();
    await play(frame, true);
    if (row.name === 'no-mark') await h.screenshot(page, 'scorm-practice');
    assert.match(await leave(page), TIMESPAN);
    const held = last(row.name).core;
    assert.equal(String(held.score.raw), '100');
    assert.equal(held.lesson_status, row.status);
    assert.ok(commits[row.name].slice(before).every(function (c) { return String(c.cmi.core.score.raw) === '100'; }),
              'no commit after the first end carries another score');
  });
}

test('SCORM package in review and in browse mode: the line says it does not count, and no score is sent', async function () {
  installPackage('review', null);
  for (const mode of ['review', 'browse']) {
    const { page, frame } = await visit('review', { 'cmi.core.lesson_mode': mode });
    await frame.getByText('Mode de revisió: aquesta partida no compta per a la nota.', { exact: true }).waitFor();
    await play(frame, true);
    if (mode === 'review') await h.screenshot(page, 'scorm-review');
    await leave(page);
  }
  const sent = commits.review || [];
  assert.ok(sent.every(function (c) { return String(c.cmi.core.score.raw) === ''; }), 'no score reached the platform');
  assert.ok(sent.every(function (c) { return c.cmi.suspend_data === ''; }), 'nothing was kept');
  assert.equal(last('review').core.lesson_status, 'browsed');
});

// Per kind: the moves before leaving, what the page shows when it comes back, the moves
// that end it, then the whole play's score and each item's first answer.
const RESUMES = [
  {
    sheet: 'relacions-text.html', name: 'resume-relations',
    async before(f) {
      const { left, right } = h.columns(f);
      await left.getByRole('button', { name: 'França' }).click();
      await right.getByRole('button', { name: 'Roma' }).click();
      await left.getByRole('button', { name: 'França' }).click();
      await right.getByRole('button', { name: 'París' }).click();
      await left.getByRole('button', { name: 'Itàlia' }).click();
      await right.getByRole('button', { name: 'Roma' }).click();
    },
    async back(f) {
      await f.getByText('Parelles fetes: 2 de 4 · 1 error', { exact: true }).waitFor();
      const { left, right } = h.columns(f);
      assert.match(await left.getByRole('button', { name: /^Itàlia/ }).getAttribute('aria-label'), /parella 2$/);
      assert.match(await right.getByRole('button', { name: /^París/ }).getAttribute('aria-label'), /parella 1$/);
    },
    async after(f) {
      const { left, right } = h.columns(f);
      await left.getByRole('button', { name: 'Alemanya', exact: true }).click();
      await right.getByRole('button', { name: 'Berlín', exact: true }).click();
      await left.getByRole('button', { name: 'Portugal', exact: true }).click();
      await right.getByRole('button', { name: 'Lisboa', exact: true }).click();
    },
    summary: '3 de 4 parelles · 75\u00a0% · 1 error', score: '75',
  },
  {
    sheet: 'test.html', name: 'resume-test',
    async before(f) {
      const q1 = h.question(f, 1);
      await q1.getByRole('radio', { name: /22/ }).check();
      await q1.getByRole('button', { name: 'Comprova' }).click();
      await q1.getByRole('radio', { name: /^B/ }).check();
      await q1.getByRole('button', { name: 'Comprova' }).click();
      await h.question(f, 2).getByRole('radio', { name: /Gat/ }).check();
      await h.question(f, 2).getByRole('button', { name: 'Comprova' }).click();
      await h.question(f, 3).getByRole('radio', { name: /Vaca/ }).check();
      await h.question(f, 3).getByRole('button', { name: 'Comprova' }).click();
    },
    async back(f) {
      await f.getByText('Preguntes resoltes: 2 de 3', { exact: true }).waitFor();
      assert.equal(await h.question(f, 1).getByRole('radio', { name: /^B/ }).isChecked(), true);
      assert.equal(await h.question(f, 2).getByRole('radio', { name: /Gat/ }).isDisabled(), true);
      assert.equal(await h.question(f, 3).getByRole('radio', { name: /Vaca.*no és correcta$/ }).count(), 1);
    },
    async after(f) {
      await h.question(f, 3).getByRole('radio', { name: /Gos/ }).check();
      await h.question(f, 3).getByRole('button', { name: 'Comprova' }).click();
    },
    summary: '1 de 3 preguntes · 33\u00a0% · 2 errors', score: '33',
  },
  {
    sheet: 'text-ocult.html', name: 'resume-text',
    async before(f) {
      await h.gap(f, 1, 5).fill('Gat');
      await h.gap(f, 2, 5).fill('peixos');
      await f.getByRole('button', { name: 'Comprova' }).click();
      await f.getByText('Paraules encertades: 1 de 5', { exact: true }).waitFor();
      await h.gap(f, 3, 5).fill('gos');
    },
    async back(f) {
      await f.getByText('Paraules encertades: 1 de 5', { exact: true }).waitFor();
      assert.equal(await f.getByRole('textbox').count(), 4);
      assert.equal(await h.gap(f, 2, 5).inputValue(), 'peixos');
      assert.equal(await h.gap(f, 2, 5).getAttribute('aria-invalid'), 'true');
      assert.equal(await h.gap(f, 3, 5).inputValue(), 'gos');
    },
    async after(f) {
      await h.gap(f, 2, 5).fill('peix');
      await h.gap(f, 4, 5).fill('vaca');
      await h.gap(f, 5, 5).fill('matí');
      await f.getByRole('button', { name: 'Comprova' }).click();
    },
    summary: '1 de 5 paraules · 20\u00a0% · 4 errors', score: '20',
  },
];

const ANSWERS = {
  'resume-relations': null,
  'resume-test': ['pregunta1 choice d b wrong', 'pregunta2 choice a a correct', 'pregunta3 choice c b wrong'],
  'resume-text': ['buit1 fill-in Gat gat correct', 'buit2 fill-in peixos peix wrong', 'buit3 fill-in  gos wrong',
                  'buit4 fill-in  vaca wrong', 'buit5 fill-in  matí wrong'],
};

for (const row of RESUMES) {
  test('SCORM package, ' + row.sheet + ': left midway, it comes back where it was and the whole play is graded', async function () {
    installPackage(row.name, null, row.sheet);
    const first = await visit(row.name, {});
    await row.before(first.frame);
    assert.match(await leave(first.page), TIMESPAN);
    const kept = last(row.name);
    assert.equal(kept.core.exit, 'suspend');
    assert.ok(kept.suspend_data.length > 0 && kept.suspend_data.length <= 4096, kept.suspend_data);
    assert.equal(String(kept.core.score.raw), '', 'no score for a play not ended');

    const again = await visit(row.name, {
      'cmi.core.entry': 'resume', 'cmi.core.lesson_status': kept.core.lesson_status, 'cmi.suspend_data': kept.suspend_data,
    });
    await row.back(again.frame);
    await row.after(again.frame);
    await again.frame.getByRole('status').filter({ hasText: 'Encertades a la primera: ' + row.summary }).waitFor();
    await leave(again.page);
    const ended = last(row.name);
    assert.equal(String(ended.core.score.raw), row.score);
    assert.equal(ended.core.lesson_status, 'completed');
    assert.equal(ended.core.exit, '');
    assert.equal(ended.suspend_data, '');
    if (ANSWERS[row.name]) assert.deepEqual(interactions(ended), ANSWERS[row.name]);
    else {
      // The pairs by their rows in the sheet's own orders: only França's first try was wrong.
      const pairs = interactions(ended).map(function (line) {
        return /^parella[1-4] matching ([1-4]\.[a-d]) ([1-4]\.[a-d]) (correct|wrong)$/.exec(line);
      });
      assert.ok(pairs.every(Boolean), interactions(ended).join('; '));
      assert.deepEqual(pairs.map(function (m) { return m[3] === 'correct' ? m[1] === m[2] : m[1] !== m[2]; }), [true, true, true, true]);
      assert.equal(pairs.filter(function (m) { return m[3] === 'wrong'; }).length, 1);
    }
  });
}

// What the platform hands back but is no state of this sheet: the play starts afresh, with no error.
const FOREIGN = [
  ['another sheet\'s', null],
  ['a broken one', '{"v":1,"id":"'],
  ['one of 4,096 characters', 'x'.repeat(4096)],
];
test('SCORM package: a kept state of another sheet, a broken one, or one of 4,096 characters starts afresh', async function () {
  installPackage('foreign', null, 'relacions-text.html');
  installPackage('foreign-test', null, 'test.html');
  const other = await visit('foreign-test', {});
  await h.question(other.frame, 1).getByRole('radio', { name: /22/ }).check();
  await h.question(other.frame, 1).getByRole('button', { name: 'Comprova' }).click();
  await leave(other.page);
  FOREIGN[0][1] = last('foreign-test').suspend_data;
  for (const [what, data] of FOREIGN) {
    const { page, frame } = await visit('foreign', { 'cmi.core.entry': 'resume', 'cmi.core.lesson_status': 'incomplete', 'cmi.suspend_data': data });
    await frame.getByText('Parelles fetes: 0 de 4 · 0 errors', { exact: true }).waitFor();
    assert.equal(await frame.getByRole('alert').count(), 0, what + ': no error shown');
    await play(frame, false);
    await leave(page);
    assert.equal(String(last('foreign').core.score.raw), '100', what);
  }
});

// A wrong first try, "Torna a començar" before the end, then a perfect play: França's pair
// was missed at its first try in the attempt, so the platform holds 75, also where the
// student left between the restart and the perfect play and came back.
const RESTARTS = [
  { name: 'restart', leaveBetween: false },
  { name: 'restart-left', leaveBetween: true },
];
for (const row of RESTARTS) {
  test('SCORM package, ' + row.name + ': a try, "Torna a començar", a perfect play: the first tries are graded', async function () {
    installPackage(row.name, null);
    let visited = await visit(row.name, {});
    const { left, right } = h.columns(visited.frame);
    await left.getByRole('button', { name: 'França' }).click();
    await right.getByRole('button', { name: 'Roma' }).click();
    await visited.frame.getByRole('button', { name: 'Torna a començar' }).click();
    const line = 'Per a la nota compten els primers intents, també els d\'abans de tornar a començar.';
    await visited.frame.getByText(line, { exact: true }).waitFor();
    if (!row.leaveBetween) await h.screenshot(visited.page, 'scorm-restart');
    if (row.leaveBetween) {
      await leave(visited.page);
      const kept = last(row.name);
      assert.equal(kept.core.exit, 'suspend');
      visited = await visit(row.name, {
        'cmi.core.entry': 'resume', 'cmi.core.lesson_status': kept.core.lesson_status, 'cmi.suspend_data': kept.suspend_data,
      });
      await visited.frame.getByText(line, { exact: true }).waitFor();
    }
    // The play on screen counts as itself; the platform gets the attempt's first tries.
    await play(visited.frame, false);
    await committedAfter(row.name, row.leaveBetween ? 1 : 0);
    await leave(visited.page);
    const ended = last(row.name);
    assert.equal(String(ended.core.score.raw), '75');
    assert.equal(ended.core.lesson_status, 'completed');
    assert.equal(ended.suspend_data, '');
    assert.equal(interactions(ended).filter(function (i) { return / wrong$/.test(i); }).length, 1, interactions(ended).join('; '));
  });
}
