'use strict';
// Pages of the edge table as a student meets them in Chromium: the browser's own Windows-1252
// decoder in use, a page saved again as UTF-8 shown ungarbled, a UTF-16 one refused by name.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const fs = require('node:fs');
const h = require('./harness.js');

const EDGE = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures', 'edge-pages');
const PAGES = ['lf-line-ends.htm', 'utf8-mark.htm', 'utf16-mark.htm', 'cr-line-ends.htm'];

const stage = h.useStage(function () {
  const extra = {};
  PAGES.forEach(function (name) { extra['vores/' + name] = fs.readFileSync(path.join(EDGE, name)); });
  return extra;
});

function open(name) {
  return h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../vores/' + name);
}

test('Chromium decodes the pages with its own TextDecoder, which agrees with our table', async function () {
  const page = await open('lf-line-ends.htm');
  await page.getByRole('heading', { level: 1, name: 'Països' }).waitFor();
  assert.equal(await page.evaluate(function () { return window.Fitxes.Win1252.usesPlatform; }), true);
  await page.getByText('França', { exact: true }).first().waitFor();
  await h.closePage(page);
});

const SHOWN = [
  // [page, what the student sees]
  ['utf8-mark.htm', { heading: 'Països', text: 'França' }],
  ['cr-line-ends.htm', { heading: 'Països', text: 'Itàlia' }],
  ['utf16-mark.htm', { alert: /està desat en UTF-16/ }],
];
for (const [name, shown] of SHOWN) {
  test(name + ': ' + (shown.alert ? 'refused, saying why' : 'played with its own letters'), async function () {
    const page = await open(name);
    if (shown.alert) {
      await page.getByRole('alert').filter({ hasText: shown.alert }).waitFor();
    } else {
      await page.getByRole('heading', { level: 1, name: shown.heading }).waitFor();
      await page.getByText(shown.text, { exact: true }).first().waitFor();
    }
    await h.closePage(page);
  });
}
