'use strict';
// The three roads as a teacher takes them, by label and button name, each giving the sheet the
// program writes for the same input, byte for byte; the copies of a relation sheet; every
// refusal on its step; « Enrere keeping what was typed; a half-made sheet kept across a closed
// tab.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const s = require('./stage.js');

let browser;
before(async function () { browser = await s.h.launch(); });
after(async function () { if (browser) await browser.close(); });

async function general(page, kind, title, sounds, fileName) {
  await s.press(page, kind);
  await s.fill(page, 'Títol de la fitxa:', title);
  for (const [label, value] of Object.entries(sounds)) await s.fill(page, label, value);
  if (fileName !== undefined) await s.fill(page, 'Fitxer on es desarà la fitxa:', fileName);
  await s.press(page, 'Continuar »»');
}

const RELATION = {
  TitolFitxa: 'Països i capitals', NumBotons: 2, SoCorrecte: 'bo.au', SoIncorrecte: '', SoFi: 'fi.au',
  ContingutEsquerra: 1, ContingutDreta: 1, Esquerra: ['França', 'Itàlia'], Dreta: ['París', 'Roma'],
};

async function relationRoad(page) {
  await general(page, 'Fitxa de Relacions', 'Països i capitals',
    { 'So quan encertes la resposta:': 'bo.au', 'So quan acabes la fitxa:': 'fi.au' });
  await s.choose(page, 'Quantes parelles vols a la fitxa?', '2');
  await s.press(page, 'Continuar »»');
  await s.fill(page, 'Escriu el text de l\'esquerra de la relació', 'França');
  await s.fill(page, 'Escriu el text de la dreta de la relació', 'París');
  await s.press(page, 'Continuar »»');
  await s.fill(page, 'Escriu el text de l\'esquerra de la relació', 'Itàlia');
  await s.fill(page, 'Escriu el text de la dreta de la relació', 'Roma');
}

test('relations: the road gives the program\'s sheet, and its copies new orders', async function () {
  const page = await s.openEditor(browser);
  await relationRoad(page);
  const first = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
  assert.equal(first.name, 'Relacio1.html');
  assert.deepEqual(first.bytes, s.relationWithOrdersOf(RELATION, first.bytes));
  // The program's sheet but for the orders.
  const noOrders = function (b) { return b.toString('latin1').replace(/Aleatori\d VALUE=\d/g, ''); };
  assert.equal(noOrders(first.bytes), noOrders(s.fixture('relations-road-two-text-pairs.htm')));

  await s.answer(page, 'Vols crear una 2a fitxa amb les mateixes dades però amb un ordre diferent?', 'Sí');
  const second = await s.download(page, function () { return s.answer(page, 'Quin nom vols donar al fitxer de la nova fitxa?', 'D\'acord'); });
  assert.equal(second.name, 'Relacio2.htm');
  assert.deepEqual(second.bytes, s.relationWithOrdersOf(RELATION, second.bytes));
  // A name given up on keeps the number.
  await s.answer(page, 'Vols crear una 3a fitxa amb les mateixes dades però amb un ordre diferent?', 'Sí');
  await s.answer(page, 'Quin nom vols donar al fitxer de la nova fitxa?', 'Cancel·la');
  await s.answer(page, 'Vols crear una 3a fitxa amb les mateixes dades però amb un ordre diferent?', 'No');
  await page.getByRole('heading', { name: 'Última fitxa desada: Relacio1.html' }).waitFor();
  await s.closeEditor(page);
});

test('test: the road gives the program\'s sheet', async function () {
  const page = await s.openEditor(browser);
  await general(page, 'Fitxa Test', 'Colors de l\'arc de Sant Martí',
    { 'So quan encertes la resposta:': 'be.au', 'So quan falles la resposta:': 'malament.au' });
  await s.choose(page, 'Quantes respostes possibles vols que tingui cada pregunta?', '3');
  await s.press(page, 'Continuar »»');
  await s.press(page, 'Continuar »»');
  await s.fill(page, 'Text associat a la pregunta:', 'De quin color és el cel?');
  await s.fill(page, 'Resposta A:', 'Blau');
  await s.fill(page, 'Resposta B:', 'Verd');
  await s.fill(page, 'Resposta C:', 'Vermell');
  await s.choose(page, 'Selecciona la resposta correcta:', 'A');
  const made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
  assert.equal(made.name, 'Test1.html');
  assert.deepEqual(made.bytes, s.fixture('test-road-one-question.htm'));
  await s.closeEditor(page);
});

async function hiddenTextRoad(page) {
  await general(page, 'Fitxa de Text ocult', 'Text ocult', {
    'So quan corregeixes la fitxa i és incorrecta:': 'mal.au', 'So quan corregeixes la fitxa i és correcta:': 'be.au' });
  await page.getByRole('textbox', { name: 'Escriu el text:' }).fill('El gat menja peix.\nLa gossa és al jardí.');
  await s.hideWord(page, 'gossa');
  await s.hideWord(page, 'gat');
  // "gat " with its blank: the blank is left out before the rule is applied.
  await s.hideRange(page, 3, 7);
}

// From a file and from any static site alike.
for (const [where, serve] of [['from file://', false], ['over HTTP', true]]) {
  test('hidden text, ' + where + ': the road gives the program\'s sheet', async function () {
    const server = serve ? await s.h.serve(s.SITE_ROOT) : null;
    try {
      const page = await s.openEditor(browser, server ? { site: server.origin + '/' } : undefined);
      await hiddenTextRoad(page);
      const list = page.getByRole('listbox', { name: 'Llista de paraules amagades:' });
      assert.deepEqual(await list.locator('option').allTextContents(), ['gossa', 'gat', 'gat']);
      const made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
      assert.equal(made.name, 'Texte1.html');
      assert.deepEqual(made.bytes, s.fixture('hiddentext-road.htm'));
      await s.closeEditor(page);
    } finally {
      if (server) await server.close();
    }
  });
}

// Each refusal on its step: [road to the step, what is done there, the message].
const REFUSALS = [
  ['general data, no title', 'Fitxa Test', async function (page) {
    await s.press(page, 'Continuar »»');
  }, 'És obligatori escriure el títol de la fitxa!!!', 'Títol de la fitxa:'],
  ['general data, no file name', 'Fitxa de Text ocult', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', ' ');
    await s.fill(page, 'Fitxer on es desarà la fitxa:', '');
    await s.press(page, 'Continuar »»');
  }, 'És obligatori escriure el nom del fitxer!!!', 'Fitxer on es desarà la fitxa:'],
  ['relation kind, no count', 'Fitxa de Relacions', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await s.press(page, 'Continuar »»');
  }, 'Has de triar quantes parelles vols a la fitxa!!'],
  ['relation pair, a member missing', 'Fitxa de Relacions', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await page.getByRole('radio', { name: 'Imatge' }).nth(1).check();
    await s.choose(page, 'Quantes parelles vols a la fitxa?', '3');
    await s.press(page, 'Continuar »»');
    await s.fill(page, 'Escriu el text de l\'esquerra de la relació', 'gat');
    await s.press(page, 'Continuar »»');
  }, 'Has d\'indicar la imatge de la dreta!!'],
  ['relation pair, both texts missing', 'Fitxa de Relacions', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await s.choose(page, 'Quantes parelles vols a la fitxa?', '2');
    await s.press(page, 'Continuar »»');
    await s.press(page, 'Continuar »»');
  }, 'Has d\'indicar el text de l\'esquerra i el de la dreta!!'],
  ['relation pair, the sound on the left missing', 'Fitxa de Relacions', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await page.getByRole('radio', { name: 'So' }).first().check();
    await s.choose(page, 'Quantes parelles vols a la fitxa?', '2');
    await s.press(page, 'Continuar »»');
    await s.fill(page, 'Escriu el text de la dreta de la relació', ' ');
    await s.press(page, 'Continuar »»');
  }, 'Has d\'indicar el so de l\'esquerra!!'],
  ['test size, no answer count', 'Fitxa Test', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await s.press(page, 'Una pregunta més');
    await s.press(page, 'Continuar »»');
  }, 'Has d\'elegir quantes respostes possibles vols per cada pregunta!!'],
  ['question, no file', 'Fitxa Test', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await s.choose(page, 'Quantes respostes possibles vols que tingui cada pregunta?', '4');
    await s.press(page, 'Continuar »»');
    await page.getByRole('radio', { name: 'So' }).first().check();
    await s.press(page, 'Continuar »»');
    await s.press(page, 'Crear Fitxa');
  }, 'Has d\'indicar el fitxer de la pregunta!!!'],
  ['question, an answer missing', 'Fitxa Test', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await s.choose(page, 'Quantes respostes possibles vols que tingui cada pregunta?', '3');
    await s.press(page, 'Continuar »»');
    await s.press(page, 'Continuar »»');
    await s.fill(page, 'Resposta A:', 'a');
    await s.fill(page, 'Resposta B:', 'b');
    await s.press(page, 'Crear Fitxa');
  }, 'S\'han d\'escriure totes les respostes!!!'],
  ['question, no right answer', 'Fitxa Test', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await s.choose(page, 'Quantes respostes possibles vols que tingui cada pregunta?', '3');
    await s.press(page, 'Continuar »»');
    await s.press(page, 'Continuar »»');
    for (const l of ['A', 'B', 'C']) await s.fill(page, 'Resposta ' + l + ':', l);
    await s.press(page, 'Crear Fitxa');
  }, 'Has de seleccionar la resposta correcta!!'],
  ['hidden text, nothing hidden', 'Fitxa de Text ocult', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await page.getByRole('textbox', { name: 'Escriu el text:' }).fill('Un text.');
    await s.press(page, 'Crear Fitxa');
  }, 'Com a mínim has d\'amagar una paraula!!!'],
  ['hidden text, a blank inside', 'Fitxa de Text ocult', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await page.getByRole('textbox', { name: 'Escriu el text:' }).fill('Un text llarg.');
    await s.hideRange(page, 0, 7);
  }, 'No hi pot haver espais en blanc dins de la paraula seleccionada!!!'],
  ['hidden text, blanks only', 'Fitxa de Text ocult', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await page.getByRole('textbox', { name: 'Escriu el text:' }).fill('Un   text.');
    await s.hideRange(page, 2, 5);
  }, 'No hi pot haver espais en blanc dins de la paraula seleccionada!!!'],
  ['hidden text, nothing to take back', 'Fitxa de Text ocult', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'T');
    await s.press(page, 'Continuar »»');
    await s.press(page, 'Treure');
  }, 'Selecciona a la llista la paraula que vols treure!!'],
];

for (const [name, kind, act, message, focused] of REFUSALS) {
  test('refused on its step: ' + name, async function () {
    const page = await s.openEditor(browser, { viewport: s.h.PHONE });
    await s.press(page, kind);
    await act(page);
    await s.answer(page, message, 'D\'acord');
    if (focused) {
      assert.equal(await page.evaluate(function () { return document.activeElement.id; }),
        await page.getByLabel(focused, { exact: true }).getAttribute('id'), 'the focus is on the box at fault');
    }
    await s.closeEditor(page);
  });
}

test('« Enrere on every step keeps what was typed, and Cancel·lar asks first', async function () {
  const page = await s.openEditor(browser);
  await relationRoad(page);
  await s.press(page, '« Enrere');
  assert.equal(await page.getByLabel('Escriu el text de l\'esquerra de la relació').inputValue(), 'França');
  await s.press(page, '« Enrere');
  assert.equal(await page.getByLabel('Quantes parelles vols a la fitxa?').inputValue(), '2');
  await s.press(page, '« Enrere');
  assert.equal(await page.getByLabel('So quan acabes la fitxa:').inputValue(), 'fi.au');
  await s.press(page, 'Continuar »»');
  await s.press(page, 'Continuar »»');
  await s.press(page, 'Continuar »»');
  assert.equal(await page.getByLabel('Escriu el text de la dreta de la relació').inputValue(), 'Roma');
  await s.press(page, 'Cancel·lar');
  await s.answer(page, 'Vols deixar aquesta fitxa? Es perdrà el que hi has escrit.', 'No');
  assert.equal(await page.getByLabel('Escriu el text de la dreta de la relació').inputValue(), 'Roma');
  await s.press(page, 'Cancel·lar');
  await s.answer(page, undefined, 'Sí');
  await page.getByRole('heading', { name: 'Quina fitxa vols generar?' }).waitFor();
  assert.equal(await s.button(page, /^Continua la fitxa a mig fer/).count(), 0);
  await s.closeEditor(page);
});

// Cancel·lar where nothing was entered, or all of it was taken back: the menu, no question.
const LEFT_UNASKED = [
  ['a new relation sheet', 'Fitxa de Relacions', async function () {}],
  ['a title typed and rubbed out', 'Fitxa Test', async function (page) {
    await s.fill(page, 'Títol de la fitxa:', 'Animals');
    await s.fill(page, 'Títol de la fitxa:', '');
  }],
];

for (const [name, kind, act] of LEFT_UNASKED) {
  test('Cancel·lar asks nothing: ' + name, async function () {
    const page = await s.openEditor(browser);
    await s.press(page, kind);
    await act(page);
    await s.press(page, 'Cancel·lar');
    await page.getByRole('heading', { name: 'Quina fitxa vols generar?' }).or(s.dialog(page)).waitFor();
    assert.equal(await s.dialog(page).count(), 0, 'no question was asked');
    await s.closeEditor(page);
  });
}

test('a half-made sheet survives a closed tab, and gives the same bytes', async function () {
  const context = await browser.newContext({ acceptDownloads: true });
  let page = await s.openEditor(browser, { context: context });
  await general(page, 'Fitxa de Text ocult', 'Text ocult', {
    'So quan corregeixes la fitxa i és incorrecta:': 'mal.au', 'So quan corregeixes la fitxa i és correcta:': 'be.au' });
  await page.getByRole('textbox', { name: 'Escriu el text:' }).fill('El gat menja peix.\nLa gossa és al jardí.');
  await s.hideWord(page, 'gossa');
  await page.getByRole('status').filter({ hasText: 'gossa' }).waitFor();
  await s.closeEditor(page, true);

  page = await s.openEditor(browser, { context: context });
  await s.answer(page, 'Tens una fitxa a mig fer: «Text ocult». Vols continuar-la?', 'Sí');
  await s.hideWord(page, 'gat');
  await s.hideWord(page, 'gat');
  const made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
  assert.deepEqual(made.bytes, s.fixture('hiddentext-road.htm'));
  await s.closeEditor(page);
});
