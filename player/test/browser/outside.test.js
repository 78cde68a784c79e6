'use strict';
// What comes from outside the player: sheet names with "%", sounds the browser cannot take,
// and addresses of other sites, which the player never asks for (its own rule and the page's
// Content-Security-Policy).

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const h = require('./harness.js');

const stage = h.useStage(function () {
  return { '100%.htm': fs.readFileSync(path.join(h.sheetsDir(), 'test.html')) };
});

// Another site, which must hear nothing from the player.
const other = { origin: null, requests: [], server: null };
before(async function () {
  other.server = http.createServer(function (request, response) {
    other.requests.push(request.url);
    response.writeHead(200, { 'Content-Type': 'image/png', 'Access-Control-Allow-Origin': '*' });
    response.end(h.png(8, 8, [200, 0, 0]));
  });
  await new Promise(function (resolve) { other.server.listen(0, '127.0.0.1', resolve); });
  // Another origin by its host name, though the same machine.
  other.origin = 'http://localhost:' + other.server.address().port;
});
after(async function () {
  if (other.server) {
    other.server.closeAllConnections();
    await new Promise(function (done) { other.server.close(done); });
  }
});

// A test sheet by hand; questions: [format, file] of each question.
function testSheet(title, questions) {
  const params = ['NumPreguntes VALUE=' + questions.length, 'NumRespostes VALUE=3', 'SoCorrecte VALUE=""',
                  'SoIncorrecte VALUE=""', 'SoFi VALUE=""'];
  questions.forEach(function ([format, file], n) {
    const i = n + 1;
    params.push('FormatPreguntes' + i + ' VALUE=' + format, 'FormatRespostes' + i + ' VALUE=1',
                'ContingutPreguntes' + i + ' VALUE="Pregunta ' + i + '"', 'FitxersPreguntes' + i + ' VALUE="' + file + '"',
                'ContingutRespostesA' + i + ' VALUE="a"', 'ContingutRespostesB' + i + ' VALUE="b"',
                'ContingutRespostesC' + i + ' VALUE="c"', 'ContingutRespostesD' + i + ' VALUE=""',
                'ContingutRespostesE' + i + ' VALUE=""', 'RespostaBona' + i + ' VALUE="A"');
  });
  return h.handSheet('FTest.class', title, params, { title: 'Fitxa Test', height: 900 });
}

function auAtRate(rate) {
  const bytes = h.auTone(440, 0.05);
  bytes.writeUInt32BE(rate, 16);
  return bytes;
}

async function pageText(page) {
  return page.locator('body').innerText();
}

for (const link of ['../100%25.htm', '../100%.htm']) {
  test('over HTTP, a sheet named 100%.htm opens from ?fitxa=' + link, async function () {
    const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=' + link);
    await page.getByRole('heading', { level: 1, name: 'Test de prova' }).waitFor();
    await page.getByRole('radio').first().waitFor();
    assert.doesNotMatch(await pageText(page), /URI|malformed/);
    await h.closePage(page);
  });
}

test('a sheet that names a missing page with a stray % is told in Catalan, by its name', async function () {
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../no%20hi%20%C3%A9s%.htm');
  await page.getByRole('heading', { name: 'No s\'ha pogut obrir la fitxa' }).waitFor();
  await page.getByText('No s\'ha trobat la fitxa «' + stage.server.origin + '/no hi és%.htm».').waitFor();
  await h.closePage(page);
});

test('media of another site show as missing by their address, and that site hears nothing', async function () {
  other.requests.length = 0;
  const own = stage.server.origin + '/imatges/gat.png';
  fs.writeFileSync(path.join(stage.site, 'fora.htm'), testSheet('Adreces', [
    [2, other.origin + '/espia.png'], [3, other.origin + '/espia.au'], [2, own]]));
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../fora.htm');
  await page.getByRole('heading', { level: 1, name: 'Adreces' }).waitFor();
  await page.getByText(/^Falta la imatge: .*espia\.png$/).waitFor();
  await page.getByText(/^Falta el so: .*espia\.au$/).waitFor();
  // A full address of the sheet's own site is played as any other path.
  await page.getByRole('img', { name: 'Imatge 2' }).waitFor();
  assert.ok(await page.getByRole('img', { name: 'Imatge 2' }).evaluate(function (img) { return img.complete && img.naturalWidth > 0; }));
  assert.deepEqual(other.requests, []);
  await h.closePage(page);
});

test('a sound at a rate the browser cannot take says so in Catalan, not as missing', async function () {
  fs.writeFileSync(path.join(stage.site, 'sons', 'lent.au'), auAtRate(1000));
  fs.writeFileSync(path.join(stage.site, 'lent.htm'), testSheet('So lent', [[3, 'sons/lent.au']]));
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../lent.htm');
  await page.getByRole('heading', { level: 1, name: 'So lent' }).waitFor();
  const reason = 'No es pot fer sonar «sons/lent.au». El so AU té una freqüència de mostreig de 1.000 Hz, ' +
                 'i els navegadors només fan sonar sons de 3.000 Hz a 768.000 Hz.';
  await page.getByText(reason).waitFor();
  await page.getByRole('button', { name: 'Escolta el so 1' }).click();
  await h.waitForStatus(page, reason);
  const shown = await pageText(page);
  assert.doesNotMatch(shown, /Falta el so/);
  assert.doesNotMatch(shown, /NotSupported|sample rate|range/i);
  await h.closePage(page);
});

// The page's policy refuses what a script would ask of another site, from disk and over HTTP.
async function otherSiteRefused(page) {
  return page.evaluate(async function (origin) {
    const outcome = {};
    try {
      await fetch(origin + '/fetch');
      outcome.fetch = 'sent';
    } catch (e) {
      outcome.fetch = 'refused';
    }
    outcome.image = await new Promise(function (resolve) {
      const img = new Image();
      img.onload = function () { resolve('loaded'); };
      img.onerror = function () { resolve('refused'); };
      img.src = origin + '/image.png';
    });
    return outcome;
  }, other.origin);
}

for (const [where, url] of [['over HTTP', function () { return stage.server.origin + '/player/index.html'; }],
                            ['from disk', function () { return h.fileUrl(path.join(stage.site, 'player', 'index.html')); }]]) {
  test('the page\'s policy refuses any request to another site, ' + where, async function () {
    other.requests.length = 0;
    const page = await h.openPage(stage.browser, url());
    await page.getByRole('heading', { level: 1, name: 'Fitxes' }).waitFor();
    assert.deepEqual(await otherSiteRefused(page), { fetch: 'refused', image: 'refused' }, url());
    await h.closePage(page);
    assert.deepEqual(other.requests, []);
  });
}
