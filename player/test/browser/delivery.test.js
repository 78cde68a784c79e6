'use strict';
// How sheets reach the player: a chosen folder or chosen files from disk, a
// drop, ?fitxa= over HTTP (same site only); and what a student sees when a
// sheet is broken or something fails.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const fs = require('node:fs');
const h = require('./harness.js');

// Broken sheets, written here by hand.
function page(applet, params) {
  return h.handSheet(applet, 'Fitxa trencada', params);
}
const pairs = ['SoCorrecte VALUE=""', 'SoIncorrecte VALUE=""', 'SoFi VALUE=""', 'ContingutEsquerra VALUE=1',
               'ContingutDreta VALUE=1', 'Esquerra1 VALUE="u"', 'Dreta1 VALUE="1"', 'Esquerra2 VALUE="dos"',
               'Dreta2 VALUE="2"', 'Esquerra3 VALUE="tres"', 'Dreta3 VALUE="3"'];
const BROKEN = [
  { name: 'no-es-fitxa.html', playable: false,
    bytes: Buffer.from('<HTML>\r\n<H1>Hola</H1>\r\n<P>Res a jugar.</P>\r\n</HTML>\r\n', 'latin1') },
  { name: 'massa-parelles.html', playable: false,
    bytes: page('FRelacio.class', ['NumBotons VALUE=9'].concat(pairs)) },
  { name: 'sense-parametre.html', playable: false,
    bytes: page('FRelacio.class', pairs) },
  { name: 'tallada.html', playable: false,
    bytes: page('FRelacio.class', ['NumBotons VALUE=3'].concat(pairs)).subarray(0, 700) },
  { name: 'ordre-dolent.html', playable: true,
    bytes: page('frelacio.CLASS', ['NumBotons VALUE=3', 'EsquerraAleatori1 VALUE=1', 'EsquerraAleatori2 VALUE=1',
                                   'EsquerraAleatori3 VALUE=7', 'DretaAleatori1 VALUE=3', 'DretaAleatori2 VALUE=2',
                                   'DretaAleatori3 VALUE=1'].concat(pairs)) },
  { name: 'lletra-dolenta.html', playable: true,
    bytes: page('FTest.class', ['NumPreguntes VALUE=1', 'NumRespostes VALUE=3', 'SoCorrecte VALUE=""',
                                'SoIncorrecte VALUE=""', 'SoFi VALUE=""', 'FormatPreguntes1 VALUE=1',
                                'FormatRespostes1 VALUE=1', 'ContingutPreguntes1 VALUE="Quina?"',
                                'FitxersPreguntes1 VALUE=""', 'ContingutRespostesA1 VALUE="a"',
                                'ContingutRespostesB1 VALUE="b"', 'ContingutRespostesC1 VALUE="c"',
                                'ContingutRespostesD1 VALUE=""', 'ContingutRespostesE1 VALUE=""',
                                'RespostaBona1 VALUE="E"']) },
  { name: 'paraula-absent.html', playable: true,
    bytes: page('FText.class', ['NumParaules VALUE=2', 'Textes VALUE="El gat menja."', 'SoFi VALUE=""',
                                'SoIncorrecte VALUE=""', 'Paraules1 VALUE="gat"', 'Punters1 VALUE=3',
                                'Paraules2 VALUE="gos"', 'Punters2 VALUE=8']) },
  { name: 'binari.html', playable: false, bytes: Buffer.from([0, 1, 2, 0xff, 0xfe, 0x80, 0x3c, 0x0d]) },
];

const stage = h.useStage(function () {
  const extra = {};
  BROKEN.forEach(function (b) { extra['trencades/' + b.name] = b.bytes; });
  return extra;
});

const SHEETS = [
  ['relacions-text.html', 'Fitxa de Relacions'], ['relacions-imatges.html', 'Fitxa de Relacions'],
  ['relacions-sons.html', 'Fitxa de Relacions'], ['test.html', 'Fitxa Test'],
  ['text-ocult.html', 'Fitxa de Text ocult'], ['text-ocult-gran.html', 'Fitxa de Text ocult'],
];

test('from disk, a chosen folder lists every sheet by title and kind; one opens, plays and goes back', async function () {
  const pageUrl = h.fileUrl(path.join(stage.site, 'player', 'index.html'));
  const page = await h.openPage(stage.browser, pageUrl);
  await page.getByRole('heading', { level: 1, name: 'Fitxes' }).waitFor();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Tria una carpeta…' }).click();
  await (await chooser).setFiles(stage.site);
  await page.getByRole('heading', { name: /^Hi ha \d+ fitxes$/ }).waitFor();

  for (const [file, kind] of SHEETS) {
    const title = h.readSheet(stage.site, file).title;
    const entry = page.getByRole('button', { name: new RegExp(title.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')) })
      .filter({ hasText: file });
    assert.equal(await entry.count(), 1, file + ' is listed once');
    assert.match(await entry.textContent(), new RegExp(kind));
  }
  // Pages that are not sheets are set apart; the player's own page beside the sheets is none of them.
  await page.getByText(/pàgines que no són fitxes/).click();
  await page.getByText('trencades/no-es-fitxa.html: no és una fitxa').waitFor();
  assert.equal(await page.getByText(/index\.html/).count(), 0, 'the player\'s own page is not listed');

  await page.getByRole('button', { name: /El gat/ }).click();
  await page.getByRole('heading', { level: 1, name: 'El gat' }).waitFor();
  const sheet = h.readSheet(stage.site, 'text-ocult.html').sheet;
  await page.getByRole('textbox', { name: /^Buit 1 / }).fill(sheet.gaps[0].word);
  await page.getByRole('button', { name: 'Comprova' }).click();
  await h.waitForStatus(page, '1 paraula correcta');
  await h.waitForSounds(page, [sheet.sounds.wrong]);

  await page.getByRole('button', { name: '← Torna a la llista' }).click();
  await page.getByRole('heading', { name: /^Hi ha \d+ fitxes$/ }).waitFor();
  await h.closePage(page);
});

test('from disk, a sheet chosen with its media files opens at once and finds them by name', async function () {
  const page = await h.openPage(stage.browser, h.fileUrl(path.join(stage.site, 'player', 'index.html')));
  const sheet = h.readSheet(stage.site, 'relacions-sons.html').sheet;
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Tria una fitxa i els seus fitxers…' }).click();
  await (await chooser).setFiles(['relacions-sons.html', 'sons/gat.au', 'sons/gos.au', 'sons/incorrecte.au']
    .map(function (f) { return path.join(stage.site, f); }));
  await page.getByRole('heading', { level: 1, name: 'Sons' }).waitFor();
  await page.getByRole('button', { name: 'Escolta el so 1' }).click();
  await page.getByRole('button', { name: 'Tria el so 1' }).click();
  const wrongRight = sheet.pairs[1 - sheet.leftOrder[0]].right;
  await page.getByRole('button', { name: wrongRight, exact: true }).click();
  await h.waitForStatus(page, 'No fan parella');
  // sons\incorrecte.au in the sheet, found among loose files by its name.
  await h.waitForSounds(page, [sheet.pairs[sheet.leftOrder[0]].left, sheet.sounds.wrong]);
  // The sounds not chosen show as missing, by their names.
  await page.getByText('Falta el so: correcte.au').waitFor();
  await page.getByText('Falta el so: fi.au').waitFor();
  await h.closePage(page);
});

test('files dropped on the page open like chosen ones', async function () {
  const page = await h.openPage(stage.browser, h.fileUrl(path.join(stage.site, 'player', 'index.html')));
  const bytes = Array.from(fs.readFileSync(path.join(stage.site, 'test.html')));
  await page.evaluate(function (data) {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], 'test.html', { type: 'text/html' }));
    const target = document.querySelector('.zona-deixa');
    target.dispatchEvent(new DragEvent('dragover', { bubbles: true, cancelable: true, dataTransfer: transfer }));
    target.dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true, dataTransfer: transfer }));
  }, bytes);
  await page.getByRole('heading', { level: 1, name: 'Test de prova' }).waitFor();
  // No image was dropped: its place shows the missing file's name.
  await page.getByText('Falta la imatge: gat.png').waitFor();
  await h.closePage(page);
});

const REFUSED = [
  ['http://example.com/fitxa.html', /Només es poden obrir fitxes del mateix lloc web/],
  ['javascript:alert(1)', /Només es poden obrir fitxes del mateix lloc web/],
  ['../no-hi-es.html', /No s'ha trobat la fitxa/],
  ['', /és buida/],
];

for (const [address, message] of REFUSED) {
  test('over HTTP, ?fitxa= refuses a sheet of another site and says why: ' + JSON.stringify(address), async function () {
    const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=' + encodeURIComponent(address));
    await page.getByRole('alert').filter({ hasText: message }).waitFor();
    await h.closePage(page);
  });
}

for (const broken of BROKEN) {
  test('a broken sheet (' + broken.name + ') shows what is wrong' + (broken.playable ? ' and still plays' : ''), async function () {
    const read = h.readSheet(stage.site, 'trencades/' + broken.name);
    assert.ok(read.problems.length > 0, 'the reader finds the fault');
    const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../trencades/' + broken.name);
    for (const problem of read.problems) {
      // A first line says what happened; the details under it are folded until asked for.
      const lines = problem.split('\n');
      await page.getByText(lines[0], { exact: true }).waitFor();
      if (lines.length > 1) {
        const details = page.getByText(lines.slice(1).join('\n'), { exact: true });
        assert.ok(!(await details.isVisible()), 'the details start folded');
        await page.getByText('Detalls', { exact: true }).click();
        await details.waitFor();
      }
    }
    if (broken.playable) {
      await page.getByRole('heading', { name: 'Avisos sobre la fitxa' }).waitFor();
      assert.ok(await page.getByRole('main').locator('button, input').count() > 0, 'there is something to play');
    } else {
      await page.getByRole('alert').getByRole('heading', { name: 'Aquesta fitxa no es pot obrir' }).waitFor();
    }
    await h.closePage(page);
  });
}

test('an unexpected error shows a message instead of failing silently', async function () {
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../test.html');
  await page.getByRole('heading', { level: 1, name: 'Test de prova' }).waitFor();
  await page.evaluate(function () { setTimeout(function () { throw new Error('prova'); }, 0); });
  await page.getByRole('alert').filter({ hasText: "S'ha produït un error inesperat" }).waitFor();
  assert.equal(page.errors.length, 1);
  page.errors.length = 0;
  await h.closePage(page);
});
