'use strict';
// One-file pages made by the real program, each alone in a folder of its own,
// opened from file:// with every request but file:, data: and blob: refused,
// and played to their ends with their images and AU sounds.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness.js');

const stage = h.useStage();
const LOCAL = /^(file|data|blob):/;

// The sheet's one-file page, in a new folder that holds nothing else.
function exportPage(sheetName) {
  return h.exportOnePage(stage.site, sheetName);
}

async function openOffline(file) {
  const page = await h.openPage(stage.browser, null);
  page.refused = [];
  await page.context().route('**/*', function (route) {
    const url = route.request().url();
    if (LOCAL.test(url)) return route.continue();
    page.refused.push(url);
    return route.abort();
  });
  page.on('request', function (request) {
    if (!LOCAL.test(request.url())) page.refused.push(request.url());
  });
  await page.addInitScript(function () {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation', function (event) {
      window.policyViolations.push(event.violatedDirective + ' ' + event.blockedURI);
    });
  });
  await page.goto(h.fileUrl(file));
  return page;
}

async function closeOffline(page, exported) {
  assert.deepEqual(await page.evaluate(function () { return window.policyViolations; }), [],
                   'the page\'s own policy allowed everything it does');
  assert.deepEqual(page.refused, [], 'no request left the page');
  await h.closePage(page);
  fs.rmSync(exported.folder, { recursive: true, force: true });
}

async function imagesShown(page, count) {
  await page.waitForFunction(function (n) {
    const all = Array.from(document.querySelectorAll('main img'));
    return all.length === n && all.every(function (i) { return i.complete && i.naturalWidth > 0; });
  }, count);
  assert.equal(await page.locator('.falta').count(), 0, 'nothing shows as missing');
}

test('relations of images: a wrong pair, then every pair, its images and its AU sounds', async function () {
  const sheet = h.readSheet(stage.site, 'relacions-imatges.html').sheet;
  const exported = exportPage('relacions-imatges.html');
  const page = await openOffline(exported.file);
  await page.getByRole('heading', { level: 1, name: 'Animals' }).waitFor();
  assert.equal(await page.title(), 'Animals · Fitxes');
  await imagesShown(page, sheet.pairs.length);
  const { left, right } = h.columns(page);
  await left.getByRole('button', { name: sheet.pairs[0].left, exact: true }).click();
  await right.getByRole('button').nth(sheet.rightOrder.indexOf(1)).click();
  await h.waitForStatus(page, 'No fan parella');
  for (let m = 0; m < sheet.pairs.length; m += 1) {
    await left.getByRole('button', { name: sheet.pairs[m].left, exact: true }).click();
    await right.getByRole('button').nth(sheet.rightOrder.indexOf(m)).click();
  }
  await h.waitForStatus(page, 'Encertades a la primera: 2 de 3 parelles · 67 % · 1 error.');
  const s = sheet.sounds;
  await h.waitForSounds(page, [s.wrong, s.correct, s.correct, s.correct, s.end]);
  await closeOffline(page, exported);
});

test('relations of sounds: every "Escolta" plays its embedded AU sound', async function () {
  const sheet = h.readSheet(stage.site, 'relacions-sons.html').sheet;
  const exported = exportPage('relacions-sons.html');
  const page = await openOffline(exported.file);
  await page.getByRole('heading', { level: 1, name: 'Sons' }).waitFor();
  const { left, right } = h.columns(page);
  const listen = left.getByRole('button', { name: /^Escolta/ });
  await listen.nth(0).click();
  await listen.nth(1).click();
  const played = sheet.leftOrder.map(function (m) { return sheet.pairs[m].left; });
  await h.waitForSounds(page, played);
  for (let k = 0; k < sheet.pairs.length; k += 1) {
    await left.getByRole('button', { name: 'Tria el so ' + (k + 1) }).click();
    await right.getByRole('button', { name: sheet.pairs[sheet.leftOrder[k]].right, exact: true }).click();
  }
  await h.waitForStatus(page, 'Encertades a la primera: 2 de 2 parelles · 100 % · 0 errors.');
  await h.waitForSounds(page, played.concat([sheet.sounds.correct, sheet.sounds.correct, sheet.sounds.end]));
  await closeOffline(page, exported);
});

test('a test with an image and a sound question plays to its end', async function () {
  const sheet = h.readSheet(stage.site, 'test.html').sheet;
  const exported = exportPage('test.html');
  const page = await openOffline(exported.file);
  await page.getByRole('heading', { level: 1, name: 'Test de prova' }).waitFor();
  await imagesShown(page, 1);
  await h.question(page, 3).getByRole('button', { name: /^Escolta/ }).click();
  await h.waitForSounds(page, [sheet.questions[2].file]);
  await h.question(page, 1).getByRole('radio', { name: /22/ }).check();
  await h.question(page, 1).getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, 'Pregunta 1: no és correcta.');
  await h.question(page, 1).getByRole('radio', { name: /^B/ }).check();
  await h.question(page, 1).getByRole('button', { name: 'Comprova' }).click();
  await h.question(page, 2).getByRole('radio', { name: /Gat/ }).check();
  await h.question(page, 2).getByRole('button', { name: 'Comprova' }).click();
  await h.question(page, 3).getByRole('radio', { name: /Gos/ }).check();
  await h.question(page, 3).getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, 'Has acabat! Encertades a la primera: 2 de 3 preguntes · 67 % · 1 error.');
  const s = sheet.sounds;
  await h.waitForSounds(page, [sheet.questions[2].file, s.wrong, s.correct, s.correct, s.correct, s.end]);
  await closeOffline(page, exported);
});

test('a hidden text plays to its end from its one-file page', async function () {
  const sheet = h.readSheet(stage.site, 'text-ocult.html').sheet;
  const words = sheet.gaps.map(function (g) { return g.word; });
  const exported = exportPage('text-ocult.html');
  const page = await openOffline(exported.file);
  await page.getByRole('heading', { level: 1, name: 'El gat' }).waitFor();
  assert.match(await page.locator('.text').innerText(), /😀/);
  await h.gap(page, 1, words.length).fill('no');
  await page.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForSounds(page, [sheet.sounds.wrong]);
  for (let n = 1; n <= words.length; n += 1) {
    await h.gap(page, n, words.length).fill(words[n - 1]);
  }
  await page.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, 'Tot correcte! Has acabat!');
  await h.waitForSounds(page, [sheet.sounds.wrong, sheet.sounds.end]);
  await closeOffline(page, exported);
});

test('a medium that cannot be found is warned of and shows as missing; the page still plays', async function () {
  const sheet = h.readSheet(stage.site, 'relacions-imatges.html').sheet;
  // The sheet with two of its three images beside it.
  const alone = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-sola-'));
  fs.copyFileSync(path.join(stage.site, 'relacions-imatges.html'), path.join(alone, 'fitxa.html'));
  fs.cpSync(path.join(stage.site, 'imatges'), path.join(alone, 'imatges'), { recursive: true });
  fs.cpSync(path.join(stage.site, 'sons'), path.join(alone, 'sons'), { recursive: true });
  fs.rmSync(path.join(alone, 'imatges', 'vaca.png'));
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-pagina-'));
  const out = path.join(folder, 'fitxa.html');
  const made = require('node:child_process').spawnSync(h.program(), ['--export-html', out, path.join(alone, 'fitxa.html')],
                                                      { encoding: 'utf8' });
  fs.rmSync(alone, { recursive: true, force: true });
  assert.equal(made.status, 0, made.stderr);
  assert.match(made.stderr, /«IMATGES\/Vaca\.PNG»/);
  assert.equal(made.stderr.trim().split('\n').length, 1, made.stderr);

  const page = await openOffline(out);
  await page.getByText(/Falta la imatge: (IMATGES\/)?Vaca\.PNG/).waitFor();
  const { left, right } = h.columns(page);
  for (let m = 0; m < sheet.pairs.length; m += 1) {
    await left.getByRole('button', { name: sheet.pairs[m].left, exact: true }).click();
    await right.getByRole('button').nth(sheet.rightOrder.indexOf(m)).click();
  }
  await h.waitForStatus(page, 'Encertades a la primera: 3 de 3 parelles · 100 % · 0 errors.');
  await closeOffline(page, { folder: folder });
});
