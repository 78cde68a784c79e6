'use strict';
// One-file pages made by the real program, played in Firefox from file:// with every other
// request refused, on a browser with no audio device: the play reaches its end, and the
// student is told once that the sounds cannot start.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('../browser/harness.js');
const f = require('./firefox.js');
const Audio = require('../../js/audio.js');

let site;
let browser;
before(async function () {
  site = h.makeSite();
  browser = await f.launch({ noAudio: true });
});
after(async function () {
  if (browser) await browser.close();
  h.removeSite(site);
});

// The sheet's one-file page, alone in a new folder.
function exportPage(sheetName) {
  return h.exportOnePage(site, sheetName);
}

async function openPage(exported) {
  const page = await f.openLocal(browser, exported.file, h.listenToRegion);
  page.exported = exported;
  return page;
}

async function closePage(page) {
  const told = (await f.said(page)).filter(function (text) { return text.includes(Audio.CANNOT_START); });
  assert.equal(told.length, 1, 'the sounds that cannot start are said once');
  await f.closeLocal(page);
  fs.rmSync(page.exported.folder, { recursive: true, force: true });
}

// Question n: the group whose caption begins "Pregunta n".
async function questionGroup(page, n) {
  await f.find(page, 'heading', 'Test de prova');
  for (const group of await page.$$(f.aria('group'))) {
    const caption = await group.evaluate(function (el) { const l = el.querySelector('legend'); return l ? l.textContent : ''; });
    if (new RegExp('^Pregunta ' + n + '(?!\\d)').test(caption)) return group;
  }
  throw new Error('no group for question ' + n);
}

async function answerQuestion(page, n, answer) {
  const question = await questionGroup(page, n);
  const radios = await question.$$(f.aria('radio'));
  for (const radio of radios) {
    const name = await radio.evaluate(function (el) { return el.closest('label').textContent; });
    if (answer.test(name)) await radio.click();
  }
  await f.press(question, 'Comprova');
}

test('a test sheet plays to its end summary with its sounds silent', async function () {
  const page = await openPage(exportPage('test.html'));
  await f.find(page, 'heading', 'Test de prova');
  for (const button of await (await questionGroup(page, 3)).$$(f.aria('button'))) {
    if ((await button.evaluate(function (el) { return el.textContent; })).includes('Escolta')) await button.click();
  }
  await f.waitForSaid(page, new RegExp(Audio.CANNOT_START.replace(/[.:]/g, '\\$&')));
  await answerQuestion(page, 1, /22/);
  await f.waitForSaid(page, /^Pregunta 1: no és correcta\./);
  await answerQuestion(page, 1, /^\s*B/);
  await answerQuestion(page, 2, /Gat/);
  await answerQuestion(page, 3, /Gos/);
  await f.waitForSaid(page, /Has acabat! Encertades a la primera: 2 de 3 preguntes · 67\s% · 1 error\./);
  await f.find(page, 'heading', 'Has acabat!');
  assert.deepEqual(await page.evaluate(function () { return window.Fitxes.Audio.log.slice(); }), [], 'no sound started');
  await closePage(page);
});

test('a hidden text plays to its end with its sounds silent', async function () {
  const sheet = h.readSheet(site, 'text-ocult.html').sheet;
  const words = sheet.gaps.map(function (g) { return g.word; });
  const page = await openPage(exportPage('text-ocult.html'));
  await f.find(page, 'heading', 'El gat');
  const gap = function (n) { return f.find(page, 'textbox', 'Buit ' + n + ' de ' + words.length); };
  await (await gap(1)).type('no');
  await f.press(page, 'Comprova');
  await f.waitForSaid(page, new RegExp(Audio.CANNOT_START.replace(/[.:]/g, '\\$&')));
  for (let n = 1; n <= words.length; n += 1) {
    const box = await gap(n);
    await box.evaluate(function (el) { el.select(); });
    await box.type(words[n - 1]);
  }
  await f.press(page, 'Comprova');
  await f.waitForSaid(page, /^Tot correcte! Has acabat!/);
  await closePage(page);
});
