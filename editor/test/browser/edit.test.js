'use strict';
// Sheets opened to be changed, as in the program: each road changes what the program's own
// test changes and gives the sheet the program then writes; a one-file page made by the program
// opens as the sheet it holds, its media with it.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const s = require('./stage.js');

let browser;
let folder;
before(async function () {
  browser = await s.h.launch();
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-editor-'));
});
after(async function () {
  if (browser) await browser.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

const noOrders = function (bytes) { return Buffer.from(bytes).toString('latin1').replace(/Aleatori\d VALUE=\d/g, ''); };

async function openSheet(page, files, warning) {
  await s.openFiles(page, files);
  if (warning) await s.answer(page, warning, 'D\'acord');
  await page.getByLabel('Títol de la fitxa:', { exact: true }).waitFor();
}

async function replace(page, label, text) {
  await page.getByLabel(label, { exact: true }).fill(text);
}

async function takeBack(page, row) {
  await page.getByRole('listbox', { name: 'Llista de paraules amagades:' }).selectOption({ index: row });
  await s.press(page, 'Treure');
}

test('relations: a member changed, the program\'s edited sheet with new orders', async function () {
  const page = await s.openEditor(browser);
  await openSheet(page, [path.join(s.FIXTURES, 'relations-road-two-text-pairs.htm')]);
  assert.equal(await page.getByLabel('Títol de la fitxa:').inputValue(), 'Països i capitals');
  await s.press(page, 'Continuar »»');
  assert.equal(await page.getByLabel('Quantes parelles vols a la fitxa?').inputValue(), '2');
  await s.press(page, 'Continuar »»');
  assert.equal(await page.getByLabel('Escriu el text de la dreta de la relació').inputValue(), 'París');
  await s.press(page, 'Continuar »»');
  await replace(page, 'Escriu el text de la dreta de la relació', 'Milà');
  const made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
  assert.equal(made.name, 'relations-road-two-text-pairs.htm');
  assert.equal(noOrders(made.bytes), noOrders(s.fixture('relations-road-edited.htm')));
  await s.answer(page, undefined, 'No');
  await s.closeEditor(page);
});

test('test: an answer changed, the program\'s edited sheet', async function () {
  const page = await s.openEditor(browser);
  await openSheet(page, [path.join(s.FIXTURES, 'test-road-one-question.htm')]);
  for (let i = 0; i < 3; i++) await s.press(page, 'Continuar »»');
  assert.equal(await page.getByLabel('Resposta C:').inputValue(), 'Vermell');
  await replace(page, 'Resposta C:', 'Groc');
  const made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
  assert.deepEqual(made.bytes, s.fixture('test-road-edited.htm'));
  await s.closeEditor(page);
});

// [sheet, what opening it says, the words listed, the row taken back, the word hidden, the sheet written]
const HIDDEN = [
  ['hiddentext-road.htm', undefined, ['gossa', 'gat', 'gat'], 0, 'peix', 'hiddentext-road-edited.htm'],
  ['older-hiddentext.htm', 'La paraula «gos» no apareix al text i s\'ha tret.', ['Hola', 'gat', 'anar'], 2, 'dir',
    'older-hiddentext-edited.htm'],
];
for (const [sheet, warning, words, row, hidden, expected] of HIDDEN) {
  test('hidden text: a word taken back and one hidden, the program\'s sheet: ' + sheet, async function () {
    const page = await s.openEditor(browser);
    await openSheet(page, [path.join(s.FIXTURES, sheet)], warning);
    await s.press(page, 'Continuar »»');
    const list = page.getByRole('listbox', { name: 'Llista de paraules amagades:' });
    assert.deepEqual(await list.locator('option').allTextContents(), words);
    await takeBack(page, row);
    await s.hideWord(page, hidden);
    const made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
    assert.deepEqual(made.bytes, s.fixture(expected));
    await s.closeEditor(page);
  });
}

test('hidden text: words the changed text lost are listed and dropped', async function () {
  const page = await s.openEditor(browser);
  await openSheet(page, [path.join(s.FIXTURES, 'hiddentext-road.htm')]);
  await s.press(page, 'Continuar »»');
  const box = page.getByRole('textbox', { name: 'Escriu el text:' });
  await box.fill('Ara ' + await box.inputValue() + ' Fi.');
  await s.press(page, 'Crear Fitxa');
  await s.answer(page, 'El text ha canviat i aquestes paraules ja no hi són on es van amagar; s\'han tret de la llista:\n' +
    '«gossa»\n«gat»\n«gat»\nAmaga-les de nou si cal, i torna a prémer «Crear Fitxa».', 'D\'acord');
  await s.hideWord(page, 'gat');
  const made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
  assert.match(made.bytes.toString('latin1'), /Punters1 VALUE=7>\r\n/);
  await s.closeEditor(page);
});

// One-file pages made by the program: each opens as its sheet and is written again unchanged.
const PAGES = ['relations-two-pairs.htm', 'test-escapes.htm', 'hiddentext-road.htm'];
for (const sheet of PAGES) {
  test('a one-file page opens as the sheet it holds: ' + sheet, async function () {
    const program = process.env.FITXES_PROGRAM;
    assert.ok(program && fs.existsSync(program), 'FITXES_PROGRAM names the built program (CTest sets it)');
    const copy = path.join(folder, sheet);
    fs.copyFileSync(path.join(s.FIXTURES, sheet), copy);
    const onePage = path.join(folder, sheet.replace(/\.htm$/, '-pagina.html'));
    execFileSync(program, ['--export-html', onePage, copy], { env: Object.assign({}, process.env, { QT_QPA_PLATFORM: 'offscreen' }), stdio: 'pipe' });
    const page = await s.openEditor(browser);
    await openSheet(page, [onePage]);
    assert.equal(await page.getByLabel('Fitxer on es desarà la fitxa:').inputValue(), sheet);
    let made = null;
    // Through every step with nothing changed, to "Crear Fitxa".
    for (let i = 0; i < 8 && !made; i++) {
      if (await s.button(page, 'Crear Fitxa').count()) made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
      else await s.press(page, 'Continuar »»');
    }
    assert.ok(made, 'the road reached "Crear Fitxa"');
    if (sheet.startsWith('relations')) {
      assert.equal(noOrders(made.bytes), noOrders(s.fixture(sheet)));
      await s.answer(page, undefined, 'No');
    } else {
      assert.deepEqual(made.bytes, s.fixture(sheet));
    }
    await s.closeEditor(page);
  });
}

test('a page that is not a sheet is refused in a teacher\'s words, naming the file', async function () {
  const other = path.join(folder, 'horari.html');
  fs.writeFileSync(other, '<!DOCTYPE html><html><body><h1>Horari</h1><p>Dilluns: música.</p></body></html>');
  const page = await s.openEditor(browser);
  await s.openFiles(page, [other]);
  await s.answer(page, 'El fitxer «horari.html» no es pot fer servir.\nAquesta pàgina no és una fitxa. Una fitxa és la ' +
    'pàgina que desa aquest programa amb un exercici de relacions, un test o un text ocult.', 'D\'acord');
  await page.getByRole('heading', { name: 'Quina fitxa vols generar?' }).waitFor();
  await s.closeEditor(page);
});

// An opened sheet walked through as it is: nothing to lose. Changed: asked, and No keeps it.
// [sheet, the steps to its last one, a box on that step, a text for it]
const WALKED = [
  ['relations-road-two-text-pairs.htm', 3, 'Escriu el text de la dreta de la relació', 'Milà'],
  ['test-road-one-question.htm', 3, 'Resposta C:', 'Groc'],
  ['hiddentext-road.htm', 1, 'Escriu el text:', 'Un altre text.'],
];
for (const [sheet, steps, label, text] of WALKED) {
  test('Cancel·lar on an opened sheet asks only once it is changed: ' + sheet, async function () {
    const page = await s.openEditor(browser);
    await openSheet(page, [path.join(s.FIXTURES, sheet)]);
    for (let i = 0; i < steps; i++) await s.press(page, 'Continuar »»');
    await page.getByLabel(label, { exact: true }).waitFor();
    await s.press(page, 'Cancel·lar');
    await page.getByRole('heading', { name: 'Quina fitxa vols generar?' }).or(s.dialog(page)).waitFor();
    assert.equal(await s.dialog(page).count(), 0, 'nothing entered, no question');

    await openSheet(page, [path.join(s.FIXTURES, sheet)]);
    for (let i = 0; i < steps; i++) await s.press(page, 'Continuar »»');
    await replace(page, label, text);
    await s.press(page, 'Cancel·lar');
    await s.answer(page, 'Vols deixar aquesta fitxa? Es perdrà el que hi has escrit.', 'No');
    assert.equal(await page.getByLabel(label, { exact: true }).inputValue(), text);
    await s.press(page, 'Cancel·lar');
    await s.answer(page, 'Vols deixar aquesta fitxa? Es perdrà el que hi has escrit.', 'Sí');
    await page.getByRole('heading', { name: 'Quina fitxa vols generar?' }).waitFor();
    await s.closeEditor(page);
  });
}
