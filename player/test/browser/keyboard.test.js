'use strict';
// Each kind played to its end with the keyboard alone: Tab, the arrow keys,
// Enter and Space, with the focus always visible.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const stage = h.useStage();

async function press(page, key, times) {
  for (let i = 0; i < (times === undefined ? 1 : times); i += 1) await page.keyboard.press(key);
}

async function assertFocusVisible(page) {
  const shown = await page.evaluate(function () {
    const el = document.activeElement;
    if (!el || el === document.body) return false;
    const style = getComputedStyle(el);
    return el.matches(':focus-visible') && style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
  });
  assert.ok(shown, 'the focused control shows its focus (' + (await h.focusedName(page)) + ')');
}

test('a matching sheet with the keyboard alone', async function () {
  const sheet = h.readSheet(stage.site, 'relacions-text.html').sheet;
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../relacions-text.html');
  await page.getByRole('heading', { level: 1, name: 'Capitals d\'Europa' }).waitFor();
  await h.tabTo(page, 'button', sheet.pairs[sheet.leftOrder[0]].left);
  await assertFocusVisible(page);

  // Up and down move in a column, right and left across; Enter and Space choose.
  async function choosePair(leftMember, rightMember, key) {
    await press(page, 'Home');
    await press(page, 'ArrowDown', sheet.leftOrder.indexOf(leftMember));
    assert.equal(await h.focusedName(page), sheet.pairs[leftMember].left);
    await press(page, key);
    await press(page, 'ArrowRight');
    await press(page, 'Home');
    await press(page, 'ArrowDown', sheet.rightOrder.indexOf(rightMember));
    assert.equal(await h.focusedName(page), sheet.pairs[rightMember].right);
    await assertFocusVisible(page);
    await press(page, key);
    await press(page, 'ArrowLeft');
  }

  await choosePair(0, 1, 'Enter');
  await h.waitForStatus(page, 'No fan parella');
  for (let m = 0; m < sheet.pairs.length; m += 1) {
    await choosePair(m, m, m % 2 ? 'Space' : 'Enter');
    await h.waitForStatus(page, 'Parella ' + (m + 1));
  }
  await h.waitForStatus(page, 'Encertades a la primera: 3 de 4 parelles · 75\u00a0% · 1 error.');
  const s = sheet.sounds;
  await h.waitForSounds(page, [s.wrong, s.correct, s.correct, s.correct, s.correct, s.end]);
  await h.closePage(page);
});

test('a test with the keyboard alone', async function () {
  const sheet = h.readSheet(stage.site, 'test.html').sheet;
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../test.html');
  await page.getByRole('heading', { level: 1, name: 'Test de prova' }).waitFor();

  // Question 1: Tab into the answers, arrows choose, Tab to "Comprova", Enter.
  await press(page, 'Tab');
  assert.equal(await page.evaluate(function () { return document.activeElement.type; }), 'radio');
  await assertFocusVisible(page);
  await press(page, 'ArrowDown', 3);
  await press(page, 'Tab');
  assert.equal(await h.focusedName(page), 'Comprova');
  await press(page, 'Enter');
  await h.waitForStatus(page, 'Pregunta 1: no és correcta.');
  await press(page, 'Shift+Tab');
  await press(page, 'ArrowUp', 2);
  await press(page, 'Tab');
  await press(page, 'Space');
  await h.waitForStatus(page, 'Pregunta 1: correcta!');

  // Question 2: Space on the first answer, then "Comprova".
  await press(page, 'Tab');
  await press(page, 'Space');
  await press(page, 'Tab');
  await press(page, 'Enter');
  await h.waitForStatus(page, 'Pregunta 2: correcta!');

  // Question 3: the sound first, then Enter on the chosen answer checks it.
  await press(page, 'Tab');
  assert.match(await h.focusedName(page), /^Escolta/);
  await press(page, 'Enter');
  await press(page, 'Tab');
  await press(page, 'ArrowDown');
  await press(page, 'Enter');
  await h.waitForStatus(page, 'Encertades a la primera: 2 de 3 preguntes · 67\u00a0% · 1 error.');
  const s = sheet.sounds;
  await h.waitForSounds(page, [s.wrong, s.correct, s.correct, sheet.questions[2].file, s.correct, s.end]);
  await h.closePage(page);
});

test('a hidden text with the keyboard alone', async function () {
  const sheet = h.readSheet(stage.site, 'text-ocult.html').sheet;
  const words = sheet.gaps.map(function (g) { return g.word; });
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../text-ocult.html');
  await page.getByRole('heading', { level: 1, name: 'El gat' }).waitFor();
  await h.tabTo(page, 'textbox', 'Buit 1 de ' + words.length);
  await assertFocusVisible(page);
  await page.keyboard.type(words[0]);
  await press(page, 'Tab');
  await page.keyboard.type('xyz');
  await press(page, 'Enter');
  await h.waitForStatus(page, '1 paraula correcta, ' + (words.length - 1) + ' per corregir');
  // The focused gap was wrong: it keeps the focus, to be corrected.
  assert.equal(await h.focusedName(page), 'Buit 2 de ' + words.length);
  await press(page, 'Control+A');
  await page.keyboard.type(words[1]);
  for (let n = 3; n <= words.length; n += 1) {
    await press(page, 'Tab');
    await page.keyboard.type(words[n - 1]);
  }
  await press(page, 'Tab');
  assert.equal(await h.focusedName(page), 'Comprova');
  await press(page, 'Space');
  await h.waitForStatus(page, 'Tot correcte! Has acabat!');
  await h.waitForSounds(page, [sheet.sounds.wrong, sheet.sounds.end]);
  await h.closePage(page);
});
