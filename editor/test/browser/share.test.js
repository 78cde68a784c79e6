'use strict';
// The shares of a sheet made through the editor, with a picture picked for it and a sound named
// but never picked: the warning shown before each, the one-file page downloaded equal to what
// the export scripts and the installed program make of the same sheet and files, the SCORM
// package with the program's entries and manifest, and the try-out tab playing the sheet.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const s = require('./stage.js');
const support = require('../support/installed.js');
const media = require('../support/media.js');
const OnePage = require('../../js/one-page.js');

const TITLE = 'Animals de casa';
const PICTURES = { 'gat.png': media.png([200, 120, 40]), 'gos.gif': media.gif() };
// A path with no blank to break it at must still fit a phone.
const LONG_SOUND = 'sons/un-so-de-final-amb-un-nom-de-fitxer-molt-llarg-i-sense-cap-espai.au';
const MISSING = ['bo.au', LONG_SOUND].map(function (name) {
  return 'No s\'ha trobat el fitxer «' + name + '»: a la pàgina hi sortirà com a fitxer que falta.';
}).join('\n');

let browser;
let page;
let sheet;

// The player the shipped editor carries, as its share actions hand it to the builders.
function carriedPlayer() {
  const html = fs.readFileSync(s.PAGE, 'utf8');
  const block = /<script type="application\/json" id="player-files">([\s\S]*?)<\/script>/.exec(html);
  assert.ok(block, 'the editor page carries the player: ' + s.PAGE);
  return JSON.parse(block[1]);
}

async function pickFile(page, buttonName, name) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), s.press(page, buttonName)]);
  await chooser.setFiles({ name: name, mimeType: name.endsWith('.png') ? 'image/png' : 'image/gif', buffer: PICTURES[name] });
}

async function waitForValue(box, value) {
  await box.page().waitForFunction(function (args) { return args[0].value === args[1]; }, [await box.elementHandle(), value]);
}

// A relation sheet of words and pictures, the pictures picked, the sound only typed.
async function makeSheet(page) {
  await s.press(page, 'Fitxa de Relacions');
  await s.fill(page, 'Títol de la fitxa:', TITLE);
  await s.fill(page, 'So quan encertes la resposta:', 'bo.au');
  await s.fill(page, 'So quan acabes la fitxa:', LONG_SOUND);
  await s.press(page, 'Continuar »»');
  await page.getByRole('radio', { name: 'Imatge' }).nth(1).check();
  await s.choose(page, 'Quantes parelles vols a la fitxa?', '2');
  await s.press(page, 'Continuar »»');
  const names = Object.keys(PICTURES);
  for (const [i, word] of ['Gat', 'Gos'].entries()) {
    await s.fill(page, 'Escriu el text de l\'esquerra de la relació', word);
    await pickFile(page, 'Selecciona el fitxer de la imatge de la dreta', names[i]);
    // Said once: the files picked are to be kept next to the sheet.
    if (i === 0) await s.answer(page, undefined, 'D\'acord');
    await waitForValue(page.getByLabel('Indica el fitxer de la imatge que sortirà a la dreta de la relació', { exact: true }), names[i]);
    if (i === 0) await s.press(page, 'Continuar »»');
  }
  const made = await s.download(page, function () { return s.press(page, 'Crear Fitxa'); });
  await s.answer(page, 'Vols crear una 2a fitxa amb les mateixes dades però amb un ordre diferent?', 'No');
  await page.getByRole('heading', { name: 'Última fitxa desada: Relacio1.html' }).waitFor();
  return made;
}

// The installed program's export of the sheet with the same pictures beside it.
function programExport(args, outputName) {
  const { program } = support.installed();
  const folder = support.sheetFolder('Relacio1.html', sheet.bytes, PICTURES);
  try {
    const run = support.runExport(program, folder, args.concat(['Relacio1.html']), outputName);
    assert.equal(run.status, 0, run.errors.join('\n'));
    return run;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

before(async function () {
  browser = await s.h.launch();
  page = await s.openEditor(browser);
  sheet = await makeSheet(page);
});
after(async function () {
  if (page) await s.closeEditor(page);
  if (browser) await browser.close();
});

test('the menu lists the sound no page will have', async function () {
  const list = page.getByRole('list', { name: 'Imatges i sons que no es troben:' });
  assert.deepEqual(await list.getByRole('listitem').allTextContents(), ['bo.au', LONG_SOUND]);
});

test('the share part fits a phone and a desktop', async function () {
  for (const viewport of [s.h.PHONE, s.h.DESKTOP]) {
    await page.setViewportSize(viewport);
    assert.deepEqual(await s.faults(page, viewport === s.h.PHONE), [], 'at ' + viewport.width + ' px');
    await s.h.screenshot(page, 'share-' + viewport.width);
    // The warnings ahead of a share, as a dialog.
    await s.press(page, 'Desa una pàgina única…');
    await s.dialog(page).waitFor();
    assert.deepEqual(await s.faults(page, viewport === s.h.PHONE), [], 'warnings at ' + viewport.width + ' px');
    await s.h.screenshot(page, 'share-warnings-' + viewport.width);
    await s.download(page, function () { return s.answer(page, MISSING, 'D\'acord'); });
  }
});

test('the one-file page is what the export scripts and the program make', async function () {
  await s.press(page, 'Desa una pàgina única…');
  const saved = await s.download(page, function () { return s.answer(page, MISSING, 'D\'acord'); });
  assert.equal(saved.name, 'Relacio1-pagina.html');
  const built = await OnePage.build(carriedPlayer(), { bytes: new Uint8Array(sheet.bytes), name: 'Relacio1.html',
    media: Object.entries(PICTURES).map(function ([path, bytes]) { return { path: path, bytes: new Uint8Array(bytes), type: '' }; }) });
  assert.equal(support.firstDifference(built, new Uint8Array(saved.bytes)), null);
  const exported = programExport(['--export-html', '@OUT'], 'pagina.html');
  assert.equal(support.firstDifference(exported.output, new Uint8Array(saved.bytes)), null);
  await page.getByRole('status').getByText('S\'ha desat la pàgina única Relacio1-pagina.html.').waitFor();
});

// What is typed for the pass mark, in turn, and the message each gets; null for D'acord taken.
const PASS_MARKS = [
  ['101', 'El percentatge d\'encerts per aprovar «101» no és vàlid: ha de ser un nombre enter de 0 a 100, o buit si no n\'hi ha cap.'],
  ['7,5', 'El percentatge d\'encerts per aprovar «7,5» no és vàlid: ha de ser un nombre enter de 0 a 100, o buit si no n\'hi ha cap.'],
  [' 70 ', null],
];

test('the SCORM package asks the pass mark again until valid, and holds the program\'s manifest', async function () {
  const prompt = 'Percentatge d\'encerts per aprovar (de 0 a 100, buit per a cap)';
  // Given up on, nothing is made.
  await s.press(page, 'Desa un paquet SCORM…');
  await s.answer(page, prompt, 'Cancel·la');
  await s.press(page, 'Desa un paquet SCORM…');
  let asked = '';
  for (const [typed, refusal] of PASS_MARKS) {
    const box = s.dialog(page).getByRole('textbox');
    await box.waitFor();
    assert.equal(await box.inputValue(), asked, 'asked again with what was typed');
    await box.fill(typed);
    await s.answer(page, prompt, 'D\'acord');
    if (refusal) await s.answer(page, refusal, 'D\'acord');
    asked = typed;
  }
  const saved = await s.download(page, function () { return s.answer(page, MISSING, 'D\'acord'); });
  assert.equal(saved.name, 'Relacio1-scorm.zip');
  const mine = support.zipEntries(new Uint8Array(saved.bytes));
  const theirs = support.zipEntries(programExport(['--export-scorm', '@OUT', '--pass-mark', '70'], 'paquet.zip').output);
  assert.deepEqual(mine.map(function (e) { return e.name; }), ['imsmanifest.xml', 'index.html']);
  assert.deepEqual(mine.map(function (e) { return e.name; }), theirs.map(function (e) { return e.name; }));
  mine.forEach(function (entry, i) { assert.equal(support.firstDifference(theirs[i].bytes, entry.bytes), null, entry.name); });
});

test('the try-out opens the sheet in a new tab, where it plays', async function () {
  await s.press(page, 'Prova-la al navegador');
  const [tab] = await Promise.all([page.context().waitForEvent('page'), s.answer(page, MISSING, 'D\'acord')]);
  const errors = [];
  tab.on('pageerror', function (error) { errors.push(String(error)); });
  // A new tab may not have its address yet when it appears.
  await tab.waitForURL(/^blob:/);
  await tab.getByRole('heading', { name: TITLE }).waitFor();
  await tab.getByRole('button', { name: 'Gat' }).waitFor();
  // The picture picked for the draft is the one shown.
  await tab.waitForFunction(function () {
    return Array.prototype.some.call(document.images, function (img) { return img.complete && img.naturalWidth === 8; });
  });
  assert.deepEqual(errors, []);
  await tab.close();
});
