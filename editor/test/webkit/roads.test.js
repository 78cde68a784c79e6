'use strict';
// The built editor in WebKit, from file://: the hidden-text road as a teacher takes it, the
// sheet it hands to the download byte for byte what the program writes.

const { test, beforeEach, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const s = require('../browser/stage.js');
const w = require('../../../player/test/webkit/webkit.js');

const PAGE = process.env.FITXES_EDITOR_PAGE || path.join(s.FIXTURES, '..', '..', 'build', 'editor', 'fitxes-editor.html');

// A browser of its own for each road, so no draft is left from another.
let browser;
beforeEach(async function () { browser = await w.launch(); });
afterEach(async function () { if (browser) await browser.close(); browser = null; });

async function openEditor() {
  await w.open(browser, PAGE);
  await w.find(browser, 'heading', 'Quina fitxa vols generar?');
  await w.keepDownloads(browser);
}

async function general(kind, title, sounds) {
  await w.press(browser, kind);
  await w.fill(browser, 'Títol de la fitxa:', title);
  for (const [label, value] of Object.entries(sounds)) await w.fill(browser, label, value);
  await w.press(browser, 'Continuar »»');
}

// Selects the characters start to end of the text box (by script: a driver has no drag) and
// presses "Amagar".
async function hideRange(start, end) {
  const box = await w.find(browser, 'textbox', 'Escriu el text:');
  await box.run(function (el, a, b) { el.focus(); el.setSelectionRange(a, b); }, start, end);
  await w.press(browser, 'Amagar');
}

async function hideWord(word) {
  const box = await w.find(browser, 'textbox', 'Escriu el text:');
  const at = (await box.run(function (el) { return el.value; })).indexOf(word);
  assert.ok(at >= 0, word + ' is in the text');
  await hideRange(at, at + word.length);
}

test('hidden text: typed, words selected and hidden, the program\'s sheet handed to the download', async function () {
  await openEditor();
  await general('Fitxa de Text ocult', 'Text ocult', {
    'So quan corregeixes la fitxa i és incorrecta:': 'mal.au', 'So quan corregeixes la fitxa i és correcta:': 'be.au' });
  const box = await w.find(browser, 'textbox', 'Escriu el text:');
  // Typed as a teacher types, the line break with Enter.
  await box.type('El gat menja peix.' + w.KEY.Enter + 'La gossa és al jardí.');
  await hideWord('gossa');
  await hideWord('gat');
  // "gat " with its blank: the blank is left out before the rule is applied.
  await hideRange(3, 7);
  const list = await w.find(browser, 'listbox', 'Llista de paraules amagades:');
  assert.deepEqual(await list.run(function (el) { return Array.from(el.options, function (o) { return o.textContent; }); }),
                   ['gossa', 'gat', 'gat']);
  const made = await w.download(browser, function () { return w.press(browser, 'Crear Fitxa'); });
  assert.equal(made.name, 'Texte1.html');
  assert.equal(made.type, 'text/html');
  assert.deepEqual(made.bytes, s.fixture('hiddentext-road.htm'));
  await w.find(browser, 'heading', /^Última fitxa desada: Texte1\.html/);
  await w.checkClean(browser);
});
