'use strict';
// A test sheet played with the mouse over HTTP: questions of text, image and
// sound, a wrong try, the score of first tries, the sounds.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const stage = h.useStage();

test('a test plays to its end: a wrong try, right answers, score of first tries, sounds', async function () {
  const sheet = h.readSheet(stage.site, 'test.html').sheet;
  const sounds = sheet.sounds;
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../test.html');
  await page.getByRole('heading', { level: 1, name: 'Test de prova' }).waitFor();

  // Stacked in order, each with its answers.
  assert.equal(await page.getByRole('group', { name: /^Pregunta \d/ }).count(), 3);
  const q1 = h.question(page, 1);
  const q2 = h.question(page, 2);
  const q3 = h.question(page, 3);
  await q1.getByText('Quants són 2 + 2 ?').waitFor();
  assert.equal(await q1.getByRole('radio').count(), sheet.answerCount);
  // An image question shows its image, without naming the file, and its caption.
  await q2.getByText('Quin animal és ?').waitFor();
  assert.equal(await q2.getByRole('img').getAttribute('alt'), 'Imatge 1');
  // A sound question is an "Escolta" button; its lone-blank caption is not shown.
  await q3.getByRole('button', { name: /^Escolta/ }).click();
  await h.waitForSounds(page, [sheet.questions[2].file]);

  // Checking with nothing chosen only asks for a choice.
  await q1.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, 'Pregunta 1: tria una resposta abans de comprovar.');

  // Wrong, then right: the question locks.
  await q1.getByRole('radio', { name: /22/ }).check();
  await q1.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, 'Pregunta 1: no és correcta. Torna-ho a provar.');
  await q1.getByText('No és correcta. Torna-ho a provar.').waitFor();
  assert.equal(await q1.getByRole('radio', { name: /22/ }).isDisabled(), false, 'a wrong try may be corrected');
  await q1.getByRole('radio', { name: /^B/ }).check();
  await q1.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, 'Pregunta 1: correcta!');
  assert.equal(await q1.getByRole('radio', { name: /^A/ }).isDisabled(), true, 'a right answer locks the question');
  await page.getByText('Preguntes resoltes: 1 de 3').waitFor();

  await q2.getByRole('radio', { name: /Gat/ }).check();
  await q2.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, 'Pregunta 2: correcta!');
  await q3.getByRole('radio', { name: /Gos/ }).check();
  await q3.getByRole('button', { name: 'Comprova' }).click();

  await h.waitForStatus(page, 'Has acabat! Encertades a la primera: 2 de 3 preguntes · 67\u00a0% · 1 error.');
  await page.getByRole('heading', { name: 'Has acabat!' }).waitFor();
  await h.waitForSounds(page, [sheet.questions[2].file, sounds.wrong, sounds.correct, sounds.correct,
                               sounds.correct, sounds.end]);
  await h.closePage(page);
});
