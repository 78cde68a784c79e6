'use strict';
// The editor's figures, in Debian's Chromium: the built page's size; from file:// to the first
// step shown (the menu); "Crear Fitxa" of a 1 MiB hidden text to its download, beside
// SheetWriter.hiddenTextSheet alone on the same record in the same page. Medians of ROUNDS.
// FITXES_EDITOR_PAGE: the built page (build/editor/fitxes-editor.html by default).

const fs = require('node:fs');
const path = require('node:path');
const h = require('../../player/test/browser/harness.js');

const PAGE = process.env.FITXES_EDITOR_PAGE || path.resolve(__dirname, '..', '..', 'build', 'editor', 'fitxes-editor.html');
const ROUNDS = Number(process.env.ROUNDS || 7);

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[Math.floor(sorted.length / 2)];
}

(async function () {
  const browser = await h.launch();
  const open = [];
  const create = [];
  const writer = [];
  // About 1 MiB: words and line breaks.
  const line = 'El gat menja peix i la gossa dorm al jardí de casa nostra.\n';
  const text = line.repeat(Math.ceil((1 << 20) / line.length));
  for (let round = 0; round < ROUNDS; round++) {
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await context.newPage();
    const started = Date.now();
    await page.goto(h.fileUrl(PAGE));
    await page.getByRole('heading', { name: 'Quina fitxa vols generar?' }).waitFor();
    open.push(Date.now() - started);

    await page.getByRole('button', { name: 'Fitxa de Text ocult' }).click();
    await page.getByLabel('Títol de la fitxa:').fill('Un text llarg');
    await page.getByRole('button', { name: 'Continuar »»' }).click();
    const box = page.getByRole('textbox', { name: 'Escriu el text:' });
    await box.evaluate(function (b, t) { b.value = t; b.dispatchEvent(new Event('input')); b.setSelectionRange(3, 6); }, text);
    await page.getByRole('button', { name: 'Amagar' }).click();
    await page.getByRole('option', { name: 'gat' }).waitFor();
    const [download] = await Promise.all([page.waitForEvent('download'), (async function () {
      const at = Date.now();
      await page.getByRole('button', { name: 'Crear Fitxa' }).click();
      page.clickedAt = at;
    })()]);
    create.push(Date.now() - page.clickedAt);
    await download.path();
    writer.push(await page.evaluate(function (t) {
      const record = { TitolFitxa: 'Un text llarg', Textes: t.replace(/\n/g, '\r\n'), Paraules: ['gat'], Punters: [3],
        NumSalts: t.split('\n').length - 1, SoFi: '', SoIncorrecte: '' };
      const at = performance.now();
      window.Fitxes.SheetWriter.hiddenTextSheet(record);
      return performance.now() - at;
    }, text));
    await context.close();
  }
  await browser.close();
  console.log('fitxes-editor.html: ' + fs.statSync(PAGE).size + ' bytes');
  console.log('open from file:// to the first step: median ' + median(open) + ' ms (' + open.join(', ') + ')');
  console.log('"Crear Fitxa" of a 1 MiB hidden text to its download: median ' + median(create) + ' ms (' + create.join(', ') + ')');
  console.log('SheetWriter.hiddenTextSheet alone, same text: median ' + median(writer).toFixed(1) + ' ms');
})();
