'use strict';
// Hidden-text sheets: filling gaps and correcting, letter case, and a 1 MiB
// text with 100 gaps.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const stage = h.useStage();

test('a hidden text plays to its end: wrong and right gaps, blanks and letter case, sounds', async function () {
  const sheet = h.readSheet(stage.site, 'text-ocult.html').sheet;
  const words = sheet.gaps.map(function (g) { return g.word; });
  const total = words.length;
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../text-ocult.html');
  await page.getByRole('heading', { level: 1, name: 'El gat' }).waitFor();
  assert.equal(await page.getByRole('textbox').count(), total);

  // The text keeps its line breaks and the character beyond the code page.
  const shown = await page.locator('.text').innerText();
  assert.equal(shown.split('\n').length, sheet.text.split('\n').length);
  assert.match(shown, /😀/);

  // Every gap has one width, whatever its word, and grows past it as the student types.
  const widths = await page.getByRole('textbox').evaluateAll(function (all) {
    return all.map(function (i) { return i.getBoundingClientRect().width; });
  });
  assert.equal(new Set(widths).size, 1, 'one width for all gaps: ' + widths.join(', '));
  const longest = words.reduce(function (a, w) { return Array.from(w).length > Array.from(a).length ? w : a; });
  const fits = await h.gap(page, 1, total).evaluate(function (input, word) {
    input.value = word;
    return input.scrollWidth <= input.clientWidth;
  }, longest);
  assert.ok(fits, 'the longest word «' + longest + '» fits in a gap');
  await h.gap(page, 3, total).fill('x'.repeat(30));
  const grown = await h.gap(page, 3, total).evaluate(function (i) { return i.getBoundingClientRect().width; });
  assert.ok(grown > widths[0], 'a gap grows as the student types past its width');
  await h.gap(page, 3, total).fill('');
  await h.gap(page, 1, total).fill('');

  // First gap right but in other case and with blanks, second wrong, rest empty.
  await h.gap(page, 1, total).fill('  ' + words[0].toUpperCase() + ' ');
  await h.gap(page, 2, total).fill('no');
  await page.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, '1 paraula correcta, ' + (total - 1) + ' per corregir (' + (total - 2) + ' buits sense omplir).');
  await h.waitForSounds(page, [sheet.sounds.wrong]);
  // The right gap turned into its word; the wrong one is marked and kept.
  assert.equal(await page.getByRole('textbox').count(), total - 1);
  await page.locator('.encertat', { hasText: words[0] }).waitFor();
  const wrong = h.gap(page, 2, total);
  assert.equal(await wrong.getAttribute('aria-invalid'), 'true');
  assert.equal(await wrong.inputValue(), 'no');

  // With the strict option, letter case counts.
  await page.getByRole('checkbox', { name: 'Distingeix majúscules i minúscules' }).check();
  await wrong.fill(words[1].toUpperCase());
  await page.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, '1 paraula correcta, ' + (total - 1) + ' per corregir');
  assert.equal(await h.gap(page, 2, total).getAttribute('aria-invalid'), 'true');
  await page.getByRole('checkbox', { name: 'Distingeix majúscules i minúscules' }).uncheck();

  for (let n = 2; n <= total; n += 1) await h.gap(page, n, total).fill(words[n - 1]);
  await page.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, 'Tot correcte! Has acabat! Encertades a la primera: 1 de 5 paraules · 20\u00a0% · 8 errors.');
  assert.equal(await page.getByRole('textbox').count(), 0);
  await h.waitForSounds(page, [sheet.sounds.wrong, sheet.sounds.wrong, sheet.sounds.end]);
  await h.closePage(page);
});

test('a 1 MiB hidden text with 100 gaps opens and plays', async function () {
  const read = h.readSheet(stage.site, 'text-ocult-gran.html');
  const sheet = read.sheet;
  assert.equal(sheet.gaps.length, 100, 'text-ocult-gran.html hides 100 words (the sheet says NumParaules=' +
               (/NumParaules VALUE=(-?\d+)/.exec(require('node:fs').readFileSync(require('node:path').join(stage.site, 'text-ocult-gran.html'), 'latin1')) || [])[1] + ')');
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../text-ocult-gran.html');
  await page.getByRole('heading', { level: 1, name: 'Text llarg' }).waitFor();
  assert.equal(await page.getByRole('textbox').count(), 100);
  assert.ok((await page.locator('.text').evaluate(function (el) { return el.textContent.length; })) > 1000000);

  // The last gap, near the end of the text, takes its word like the first.
  // Enter in a gap corrects, as the button does.
  await h.gap(page, 100, 100).fill(sheet.gaps[99].word);
  await h.gap(page, 1, 100).fill(sheet.gaps[0].word);
  await h.gap(page, 1, 100).press('Enter');
  await h.waitForStatus(page, '2 paraules correctes, 98 per corregir (98 buits sense omplir).');
  for (let n = 2; n < 100; n += 1) await h.gap(page, n, 100).fill(sheet.gaps[n - 1].word);
  await h.gap(page, 99, 100).press('Enter');
  await h.waitForStatus(page, 'Encertades a la primera: 2 de 100 paraules · 2\u00a0% · 98 errors.');
  await h.closePage(page);
});
