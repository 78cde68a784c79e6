'use strict';
// One-file pages made by the real program, played in WebKit from file://: a test sheet and a
// hidden text answered as a student answers them, to their end.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('../browser/harness.js');
const w = require('./webkit.js');

let site;
let browser;
before(async function () {
  site = h.makeSite();
  browser = await w.launch();
});
after(async function () {
  if (browser) await browser.close();
  h.removeSite(site);
});

// The sheet's one-file page, alone in a new folder.
function exportPage(sheetName) {
  return h.exportOnePage(site, sheetName);
}

// Question n: the group whose name begins "Pregunta n" (WebKit names it as shown, in capitals).
function questionGroup(n) {
  return w.find(browser, 'group', new RegExp('^Pregunta ' + n + '(?!\\d)', 'i'));
}

async function answerQuestion(n, answer) {
  const question = await questionGroup(n);
  for (const radio of await w.findAll(question, 'radio')) {
    if (answer.test(await radio.run(function (el) { return el.closest('label').textContent; }))) await radio.click();
  }
  await w.press(question, 'Comprova');
}

test('a test sheet plays to its end summary', async function () {
  const exported = exportPage('test.html');
  await w.open(browser, exported.file);
  await w.find(browser, 'heading', 'Test de prova');
  await answerQuestion(1, /22/);
  await w.waitForSaid(browser, /^Pregunta 1: no és correcta\./);
  await answerQuestion(1, /^\s*B/);
  await answerQuestion(2, /Gat/);
  await answerQuestion(3, /Gos/);
  await w.waitForSaid(browser, /Has acabat! Encertades a la primera: 2 de 3 preguntes · 67\s% · 1 error\./);
  await w.find(browser, 'heading', 'Has acabat!');
  await w.checkClean(browser);
  fs.rmSync(exported.folder, { recursive: true, force: true });
});

test('a hidden text plays to its end', async function () {
  const words = h.readSheet(site, 'text-ocult.html').sheet.gaps.map(function (g) { return g.word; });
  const exported = exportPage('text-ocult.html');
  await w.open(browser, exported.file);
  await w.find(browser, 'heading', 'El gat');
  const gap = function (n) { return w.find(browser, 'textbox', 'Buit ' + n + ' de ' + words.length); };
  await (await gap(1)).type('no');
  await w.press(browser, 'Comprova');
  await w.waitForSaid(browser, /^0 paraules correctes, 5 per corregir/);
  for (let n = 1; n <= words.length; n += 1) await w.fill(browser, 'Buit ' + n + ' de ' + words.length, words[n - 1]);
  await w.press(browser, 'Comprova');
  await w.waitForSaid(browser, /^Tot correcte! Has acabat!/);
  await w.checkClean(browser);
  fs.rmSync(exported.folder, { recursive: true, force: true });
});
