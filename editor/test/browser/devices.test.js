'use strict';
// Every device: at 360 px no step scrolls sideways and every control is a finger's size; the
// keyboard alone reaches "Crear Fitxa"; every control has a name. Screenshots of each step at
// both widths go to FITXES_SCREENSHOTS, to be looked at.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const s = require('./stage.js');

let browser;
before(async function () { browser = await s.h.launch(); });
after(async function () { if (browser) await browser.close(); });

// Each step of each road, from the menu: [kind, presses and fills to reach the next step].
const STEPS = {
  'Fitxa de Relacions': [
    ['dades', async function (page) { await s.fill(page, 'Títol de la fitxa:', 'Animals'); }],
    ['tipus', async function (page) { await s.choose(page, 'Quantes parelles vols a la fitxa?', '2'); }],
    ['parella', null],
  ],
  'Fitxa Test': [
    ['dades', async function (page) { await s.fill(page, 'Títol de la fitxa:', 'Colors'); }],
    ['mida', async function (page) { await s.choose(page, 'Quantes respostes possibles vols que tingui cada pregunta?', '5'); }],
    ['format', async function (page) { await page.getByRole('radio', { name: 'Imatge' }).last().check(); }],
    ['pregunta', null],
  ],
  'Fitxa de Text ocult': [
    ['dades', async function (page) { await s.fill(page, 'Títol de la fitxa:', 'Text'); }],
    ['text', null],
  ],
};

for (const viewport of [s.h.PHONE, s.h.DESKTOP]) {
  for (const [kind, steps] of Object.entries(STEPS)) {
    test('every step at ' + viewport.width + ' px: ' + kind, async function () {
      const page = await s.openEditor(browser, { viewport: viewport });
      const narrow = viewport.width === s.h.PHONE.width;
      assert.deepEqual(await s.faults(page, narrow), [], 'the menu');
      await s.h.screenshot(page, 'menu-' + viewport.width);
      await s.press(page, kind);
      for (const [name, fill] of steps) {
        assert.deepEqual(await s.faults(page, narrow), [], 'step ' + name);
        await s.h.screenshot(page, kind.replace(/ /g, '-') + '-' + name + '-' + viewport.width);
        if (fill) {
          await fill(page);
          await s.press(page, 'Continuar »»');
        }
      }
      await s.closeEditor(page);
    });
  }
}

// Presses keys until the focus is on the control of that role and name.
async function tabTo(page, role, name) {
  await s.h.tabTo(page, role, name, 30);
}

test('the keyboard alone: a test sheet from the menu to its download', async function () {
  const page = await s.openEditor(browser);
  await page.keyboard.press('2');
  await page.getByLabel('Títol de la fitxa:').waitFor();
  await page.keyboard.type('Colors de l\'arc de Sant Martí');
  await page.keyboard.press('Enter');
  await page.keyboard.type('be.au');
  await page.keyboard.press('Enter');
  await page.keyboard.type('malament.au');
  await tabTo(page, 'button', 'Continuar »»');
  await page.keyboard.press('Enter');
  await tabTo(page, 'combobox', 'Quantes respostes possibles vols que tingui cada pregunta?');
  await page.keyboard.press('ArrowDown');
  await tabTo(page, 'button', 'Continuar »»');
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'PREGUNTA 1' }).waitFor();
  await tabTo(page, 'button', 'Continuar »»');
  await page.keyboard.press('Enter');
  await page.getByLabel('Text associat a la pregunta:').waitFor();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('De quin color és el cel?');
  for (const answer of ['Blau', 'Verd', 'Vermell']) {
    await page.keyboard.press('Enter');
    await page.keyboard.type(answer);
  }
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowDown');
  await tabTo(page, 'button', 'Crear Fitxa');
  const made = await s.download(page, function () { return page.keyboard.press('Enter'); });
  assert.deepEqual(made.bytes, s.fixture('test-road-one-question.htm'));
  await s.closeEditor(page);
});
