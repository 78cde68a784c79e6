'use strict';
// The built editor in Firefox, from file:// with every other request refused: the hidden-text
// road and a relation road as a teacher takes them, each download byte for byte what the
// program writes.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const s = require('../browser/stage.js');
const f = require('../../../player/test/firefox/firefox.js');

const PAGE = process.env.FITXES_EDITOR_PAGE || path.join(s.FIXTURES, '..', '..', 'build', 'editor', 'fitxes-editor.html');

let browser;
before(async function () { browser = await f.launch(); });
after(async function () { if (browser) await browser.close(); });

async function openEditor() {
  const page = await f.openLocal(browser, PAGE);
  await f.find(page, 'heading', 'Quina fitxa vols generar?');
  return page;
}

async function general(page, kind, title, sounds) {
  await f.press(page, kind);
  await f.fill(page, 'Títol de la fitxa:', title);
  for (const [label, value] of Object.entries(sounds)) await f.fill(page, label, value);
  await f.press(page, 'Continuar »»');
}

// Waits for the dialog, checks its words, and presses answerName in it.
async function answer(page, text, answerName) {
  const box = await f.find(page, 'alertdialog');
  assert.equal(await box.$eval('.dialeg-text', function (el) { return el.textContent; }), text);
  await f.press(box, answerName);
  await page.waitForFunction(function (el) { return !el.isConnected || el.offsetParent === null; }, {}, box);
}

// Selects the n-th (from 0) occurrence of word in the text box and presses "Amagar".
async function hideWord(page, word, n) {
  const box = await f.find(page, 'textbox', 'Escriu el text:');
  const text = await box.evaluate(function (el) { return el.value; });
  let at = -1;
  for (let k = 0; k <= (n || 0); k++) at = text.indexOf(word, at + 1);
  assert.ok(at >= 0, word + ' is in the text');
  await hideRange(page, at, at + word.length);
}

async function hideRange(page, start, end) {
  const box = await f.find(page, 'textbox', 'Escriu el text:');
  await box.evaluate(function (el, a, b) { el.focus(); el.setSelectionRange(a, b); }, start, end);
  await f.press(page, 'Amagar');
}

test('hidden text: typed, words selected and hidden, the program\'s sheet downloaded', async function () {
  const page = await openEditor();
  await general(page, 'Fitxa de Text ocult', 'Text ocult', {
    'So quan corregeixes la fitxa i és incorrecta:': 'mal.au', 'So quan corregeixes la fitxa i és correcta:': 'be.au' });
  const box = await f.find(page, 'textbox', 'Escriu el text:');
  // Typed as a teacher types, the line break with Enter.
  await box.type('El gat menja peix.');
  await box.press('Enter');
  await box.type('La gossa és al jardí.');
  await hideWord(page, 'gossa');
  await hideWord(page, 'gat');
  // "gat " with its blank: the blank is left out before the rule is applied.
  await hideRange(page, 3, 7);
  const list = await f.find(page, 'listbox', 'Llista de paraules amagades:');
  assert.deepEqual(await list.$$eval('option', function (all) { return all.map(function (o) { return o.textContent; }); }),
                   ['gossa', 'gat', 'gat']);
  const bytes = await f.download(browser, 'Texte1.html', function () { return f.press(page, 'Crear Fitxa'); });
  assert.deepEqual(bytes, s.fixture('hiddentext-road.htm'));
  await f.closeLocal(page);
});

const RELATION = {
  TitolFitxa: 'Països i capitals', NumBotons: 2, SoCorrecte: 'bo.au', SoIncorrecte: '', SoFi: 'fi.au',
  ContingutEsquerra: 1, ContingutDreta: 1, Esquerra: ['França', 'Itàlia'], Dreta: ['París', 'Roma'],
};

test('relations: two pairs, the program\'s sheet with the orders it drew, and a copy', async function () {
  const page = await openEditor();
  await general(page, 'Fitxa de Relacions', 'Països i capitals',
    { 'So quan encertes la resposta:': 'bo.au', 'So quan acabes la fitxa:': 'fi.au' });
  await f.choose(page, 'Quantes parelles vols a la fitxa?', '2');
  await f.press(page, 'Continuar »»');
  await f.fill(page, 'Escriu el text de l\'esquerra de la relació', 'França');
  await f.fill(page, 'Escriu el text de la dreta de la relació', 'París');
  await f.press(page, 'Continuar »»');
  await f.fill(page, 'Escriu el text de l\'esquerra de la relació', 'Itàlia');
  await f.fill(page, 'Escriu el text de la dreta de la relació', 'Roma');
  const first = await f.download(browser, 'Relacio1.html', function () { return f.press(page, 'Crear Fitxa'); });
  assert.deepEqual(first, s.relationWithOrdersOf(RELATION, first));
  const noOrders = function (b) { return b.toString('latin1').replace(/Aleatori\d VALUE=\d/g, ''); };
  assert.equal(noOrders(first), noOrders(s.fixture('relations-road-two-text-pairs.htm')));

  await answer(page, 'Vols crear una 2a fitxa amb les mateixes dades però amb un ordre diferent?', 'Sí');
  const second = await f.download(browser, 'Relacio2.htm', function () {
    return answer(page, 'Quin nom vols donar al fitxer de la nova fitxa?', 'D\'acord');
  });
  assert.deepEqual(second, s.relationWithOrdersOf(RELATION, second));
  await answer(page, 'Vols crear una 3a fitxa amb les mateixes dades però amb un ordre diferent?', 'No');
  await f.find(page, 'heading', 'Última fitxa desada: Relacio1.html');
  await f.closeLocal(page);
});
