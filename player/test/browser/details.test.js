'use strict';
// What a student meets on the way: a missing medium named by its file only,
// long words on a phone, the live region always there, the focus ring from
// the first key press.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

// A matching sheet written by hand.
function relations(title, rightKind, pairs) {
  const params = ['NumBotons VALUE=' + pairs.length, 'SoCorrecte VALUE=""', 'SoIncorrecte VALUE=""', 'SoFi VALUE=""',
                  'ContingutEsquerra VALUE=1', 'ContingutDreta VALUE=' + rightKind];
  pairs.forEach(function (pair, i) {
    params.push('Esquerra' + (i + 1) + ' VALUE="' + pair[0] + '"', 'Dreta' + (i + 1) + ' VALUE="' + pair[1] + '"',
                'EsquerraAleatori' + (i + 1) + ' VALUE=' + (i + 1), 'DretaAleatori' + (i + 1) + ' VALUE=' + (pairs.length - i));
  });
  return h.handSheet('FRelacio.class', title, params, { title: title });
}

const stage = h.useStage({
  'absents.html': relations('Absents', 2, [['Porc', 'C:\\Fitxes\\porc.gif'],
                                           ['Ovella', '/home/mestra/Imatges/una-ovella-que-pastura-al-prat.png']]),
  'llargues.html': relations('Llargues', 1, [['anticonstitucionalment', 'electroencefalografia'],
                                             ['pneumonoultramicroscopicsilicovolcanoconiosi', 'otorrinolaringologia']]),
});

function url(file) {
  return stage.server.origin + '/player/index.html?fitxa=../' + file;
}

async function sideways(page) {
  return page.evaluate(function () { return document.documentElement.scrollWidth - window.innerWidth; });
}

const MISSING = [
  // [what the sheet writes, what the student sees]
  ['C:\\Fitxes\\porc.gif', 'porc.gif'],
  ['/home/mestra/Imatges/una-ovella-que-pastura-al-prat.png', 'una-ovella-que-pastura-al-prat.png'],
];

test('a missing image shows its file name only, never broken letter by letter at 360 px', async function () {
  const page = await h.openPage(stage.browser, url('absents.html'), h.PHONE);
  await page.getByRole('heading', { level: 1, name: 'Absents' }).waitFor();
  const shown = await page.locator('.falta-text').allInnerTexts();
  assert.equal(shown.length, MISSING.length);
  for (const [written, name] of MISSING) {
    const text = shown.find(function (t) { return t.includes(name); });
    assert.ok(text, 'the placeholder names ' + name);
    assert.ok(!text.includes(written.slice(0, written.length - name.length - 1)), 'no folder of the teacher\'s: ' + text);
    // The name sits on one line when it fits one: no line of it holds a stray letter or two.
    const lines = await page.locator('.falta-nom', { hasText: name }).evaluate(function (el) {
      const range = document.createRange();
      range.selectNodeContents(el);
      return Array.from(range.getClientRects()).map(function (r) { return Math.round(r.top); })
        .filter(function (top, i, all) { return all.indexOf(top) === i; }).length;
    });
    assert.ok(lines <= Math.ceil(name.length / 14), name + ' takes ' + lines + ' lines');
  }
  assert.equal(await sideways(page), 0, 'nothing scrolls sideways');
  await h.screenshot(page, 'absents-mobil');
  await h.closePage(page);
});

test('long words at 360 px: nothing scrolls sideways, in the members or in the message', async function () {
  const page = await h.openPage(stage.browser, url('llargues.html'), h.PHONE);
  await page.getByRole('heading', { level: 1, name: 'Llargues' }).waitFor();
  await page.getByRole('button', { name: 'pneumonoultramicroscopicsilicovolcanoconiosi' }).click();
  await page.getByRole('button', { name: 'electroencefalografia' }).click();
  await h.waitForStatus(page, 'No fan parella');
  assert.equal(await sideways(page), 0, 'nothing scrolls sideways');
  assert.equal(await page.locator('.membre .contingut').first().evaluate(function (el) {
    return getComputedStyle(el).hyphens + ' ' + el.closest('[lang]').lang;
  }), 'auto ca', 'long member words break with Catalan hyphens');
  await h.screenshot(page, 'llargues-mobil');
  await h.closePage(page);
});

test('the live region is in the accessibility tree from the start, and stays the same region', async function () {
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html');
  await page.getByRole('button', { name: 'Tria una carpeta…' }).waitFor();
  assert.equal(await h.status(page).count(), 1, 'on the chooser, empty');
  await page.goto(url('llargues.html'));
  await page.getByRole('heading', { level: 1, name: 'Llargues' }).waitFor();
  assert.equal(await h.status(page).count(), 1, 'on a sheet, empty');
  await page.evaluate(function () { document.getElementById('avis').seen = true; });
  await page.getByRole('button', { name: 'anticonstitucionalment' }).click();
  await page.getByRole('button', { name: 'otorrinolaringologia' }).click();
  await h.waitForStatus(page, 'No fan parella');
  await page.getByRole('button', { name: 'Torna a començar' }).click();
  assert.equal(await h.status(page).count(), 1, 'after a new start');
  assert.equal(await page.evaluate(function () { return document.getElementById('avis').seen; }), true,
               'the same element all along');
  await h.closePage(page);
});

test('a control clicked, then a key pressed: the focus ring shows', async function () {
  const page = await h.openPage(stage.browser, url('llargues.html'));
  await page.getByRole('heading', { level: 1, name: 'Llargues' }).waitFor();
  const member = page.getByRole('button', { name: 'anticonstitucionalment' });
  const ring = function () {
    return member.evaluate(function (el) { return el === document.activeElement && getComputedStyle(el).outlineStyle !== 'none'; });
  };
  await member.click();
  await page.keyboard.press('Shift');
  assert.equal(await ring(), true, 'after the first key press');
  await h.closePage(page);
});
