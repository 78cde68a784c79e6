'use strict';
// Matching sheets played with the mouse, over HTTP and from a chosen folder.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const h = require('./harness.js');

const stage = h.useStage();

// The border colour that marks a pair, by the member's button.
function pairColour(button) {
  return button.evaluate(function (el) { return getComputedStyle(el).borderTopColor; });
}

test('a sheet of text pairs plays to its end over HTTP: wrong pair, right pairs, summary, sounds', async function () {
  const sheet = h.readSheet(stage.site, 'relacions-text.html').sheet;
  const sounds = sheet.sounds;
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../relacions-text.html');
  await page.getByRole('heading', { level: 1, name: 'Capitals d\'Europa' }).waitFor();
  const { left, right } = h.columns(page);

  // The columns show the members in the sheet's orders, never reshuffled.
  assert.deepEqual(await left.getByRole('button').allTextContents(),
                   sheet.leftOrder.map(function (m) { return sheet.pairs[m].left; }));
  assert.deepEqual(await right.getByRole('button').allTextContents(),
                   sheet.rightOrder.map(function (m) { return sheet.pairs[m].right; }));

  // A wrong pair: shown as wrong, counted, nothing locks.
  await left.getByRole('button', { name: 'França' }).click();
  assert.equal(await left.getByRole('button', { name: 'França' }).getAttribute('aria-pressed'), 'true');
  await right.getByRole('button', { name: 'Roma' }).click();
  await h.waitForStatus(page, 'No fan parella: «França» i «Roma». Torna-ho a provar.');
  await page.getByText('Parelles fetes: 0 de 4 · 1 error').waitFor();
  await h.waitForSounds(page, [sounds.wrong]);

  // A right pair, chosen right column first: both marked 1, in one colour.
  await right.getByRole('button', { name: 'París' }).click();
  await left.getByRole('button', { name: 'França' }).click();
  await h.waitForStatus(page, 'Correcte! Parella 1: «França» i «París».');
  const france = left.getByRole('button', { name: 'França, parella 1' });
  const paris = right.getByRole('button', { name: 'París, parella 1' });
  assert.equal(await france.getAttribute('aria-disabled'), 'true');
  assert.equal(await france.locator('.insignia').textContent(), '1');
  assert.equal(await paris.locator('.insignia').textContent(), '1');
  assert.equal(await pairColour(france), await pairColour(paris));

  // A locked member stays locked.
  await france.click({ force: true }); // aria-disabled: Playwright would wait for it to enable
  await h.waitForStatus(page, 'Aquest element ja té parella.');

  await left.getByRole('button', { name: 'Itàlia' }).click();
  await right.getByRole('button', { name: 'Roma' }).click();
  await h.waitForStatus(page, 'Parella 2');
  assert.notEqual(await pairColour(left.getByRole('button', { name: 'Itàlia, parella 2' })),
                  await pairColour(france), 'each pair has its own colour');
  await left.getByRole('button', { name: 'Alemanya' }).click();
  await right.getByRole('button', { name: 'Berlín' }).click();
  await h.waitForStatus(page, 'Parella 3');
  await left.getByRole('button', { name: 'Portugal' }).click();
  await right.getByRole('button', { name: 'Lisboa' }).click();

  await h.waitForStatus(page, 'Has acabat! Encertades a la primera: 3 de 4 parelles · 75\u00a0% · 1 error.');
  await page.getByRole('heading', { name: 'Has acabat!' }).waitFor();
  await page.getByText('Parelles fetes: 4 de 4 · 1 error').waitFor();
  await h.waitForSounds(page, [sounds.wrong, sounds.correct, sounds.correct, sounds.correct,
                               sounds.correct, sounds.end]);

  // "Torna a començar" plays the same sheet again from the start.
  await page.getByRole('button', { name: 'Torna a començar' }).click();
  await page.getByText('Parelles fetes: 0 de 4 · 0 errors').waitFor();
  await h.closePage(page);
});

test('a sheet of images plays from disk with a chosen folder; images are found ignoring case', async function () {
  const sheet = h.readSheet(stage.site, 'relacions-imatges.html').sheet;
  const page = await h.openPage(stage.browser, h.fileUrl(path.join(stage.site, 'player', 'index.html')));
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Tria una carpeta…' }).click();
  await (await chooser).setFiles(stage.site);
  await page.getByRole('button', { name: /Animals/ }).click();
  await page.getByRole('heading', { level: 1, name: 'Animals' }).waitFor();
  const { left, right } = h.columns(page);

  // Images are named by their place, never by their file: no answer given away.
  const images = right.getByRole('img');
  assert.deepEqual(await images.evaluateAll(function (all) { return all.map(function (i) { return i.alt; }); }),
                   ['Imatge 1', 'Imatge 2', 'Imatge 3']);
  await page.waitForFunction(function () {
    return Array.from(document.querySelectorAll('.columna-dreta img')).every(function (i) { return i.complete && i.naturalWidth > 0; });
  });
  assert.equal(await page.locator('.falta').count(), 0, 'every image was found');

  // Position k of the right column shows member rightOrder[k].
  const imageOf = function (member) {
    return right.getByRole('button', { name: 'Imatge ' + (sheet.rightOrder.indexOf(member) + 1) });
  };
  const names = sheet.pairs.map(function (p) { return p.left; });
  await left.getByRole('button', { name: names[0] }).click();
  await imageOf(1).click();
  await h.waitForStatus(page, 'No fan parella');
  for (let m = 0; m < sheet.pairs.length; m += 1) {
    await left.getByRole('button', { name: names[m], exact: true }).click();
    await imageOf(m).click();
    await h.waitForStatus(page, 'Parella ' + (m + 1));
  }
  await h.waitForStatus(page, 'Encertades a la primera: 2 de 3 parelles · 67\u00a0% · 1 error.');
  await h.waitForSounds(page, [sheet.sounds.wrong, sheet.sounds.correct, sheet.sounds.correct,
                               sheet.sounds.correct, sheet.sounds.end]);
  await h.closePage(page);
});

test('over HTTP an image the server lacks shows its name, and the sheet still plays', async function () {
  // The sheet writes IMATGES/Vaca.PNG; the server holds imatges/vaca.png.
  const sheet = h.readSheet(stage.site, 'relacions-imatges.html').sheet;
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../relacions-imatges.html');
  await page.getByText('Falta la imatge: Vaca.PNG').waitFor();
  const { left, right } = h.columns(page);
  for (let m = 0; m < sheet.pairs.length; m += 1) {
    await left.getByRole('button', { name: sheet.pairs[m].left, exact: true }).click();
    await right.getByRole('button').nth(sheet.rightOrder.indexOf(m)).click();
  }
  await h.waitForStatus(page, 'Encertades a la primera: 3 de 3 parelles · 100\u00a0% · 0 errors.');
  await h.closePage(page);
});

test('a sheet of sounds: every sound member is an "Escolta" button that plays its sound', async function () {
  const sheet = h.readSheet(stage.site, 'relacions-sons.html').sheet;
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../relacions-sons.html');
  await page.getByRole('heading', { level: 1, name: 'Sons' }).waitFor();
  const { left, right } = h.columns(page);
  const listen = left.getByRole('button', { name: /^Escolta/ });
  assert.equal(await listen.count(), sheet.pairs.length);
  assert.deepEqual(await listen.allTextContents(), ['Escolta', 'Escolta']);

  await listen.nth(0).click();
  await listen.nth(1).click();
  const played = sheet.leftOrder.map(function (m) { return sheet.pairs[m].left; });
  await h.waitForSounds(page, played);

  for (let k = 0; k < sheet.pairs.length; k += 1) {
    const member = sheet.leftOrder[k];
    await left.getByRole('button', { name: 'Tria el so ' + (k + 1) }).click();
    await right.getByRole('button', { name: sheet.pairs[member].right, exact: true }).click();
  }
  await h.waitForStatus(page, 'Encertades a la primera: 2 de 2 parelles · 100\u00a0% · 0 errors.');
  await h.waitForSounds(page, played.concat([sheet.sounds.correct, sheet.sounds.correct, sheet.sounds.end]));
  await h.closePage(page);
});

test('a wrong pair shakes, except for a student who asks for reduced motion', async function () {
  const sheet = h.readSheet(stage.site, 'relacions-text.html').sheet;
  for (const [motion, expected] of [['no-preference', 'tremola'], ['reduce', 'none']]) {
    const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../relacions-text.html',
                                  h.DESKTOP, { reducedMotion: motion });
    const { left, right } = h.columns(page);
    await left.getByRole('button', { name: sheet.pairs[0].left }).click();
    await right.getByRole('button', { name: sheet.pairs[1].right }).click();
    const wrong = page.locator('.membre.malament .tria').first();
    await wrong.waitFor();
    assert.equal(await wrong.evaluate(function (el) { return getComputedStyle(el).animationName; }), expected, motion);
    // Still marked wrong, whatever the motion.
    assert.equal(await page.locator('.membre.malament').count(), 2);
    await h.closePage(page);
  }
});
