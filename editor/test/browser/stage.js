'use strict';
// What the editor's browser tests share: Debian's Chromium (through the player's harness), the
// editor page from file:// with every request that is not file:, data: or blob: refused and
// counted, and the moves of a teacher: fill a box by its label, press a button by its name,
// answer a dialog, take a download.

const fs = require('node:fs');
const path = require('node:path');
const assert = require('node:assert/strict');
const h = require('../../../player/test/browser/harness.js');

const ROOT = path.resolve(__dirname, '..', '..', '..');
// The page under test: the one the build ships, or the editor's source page.
const PAGE = process.env.FITXES_EDITOR_PAGE || path.join(ROOT, 'editor', 'index.html');
const FIXTURES = path.join(ROOT, 'tests', 'fixtures');
// What a static site serving the page holds: the source page takes the player's scripts from
// beside it; the built page holds everything.
const SITE_ROOT = process.env.FITXES_EDITOR_PAGE ? path.dirname(PAGE) : ROOT;
const SheetWriter = require(path.join(ROOT, 'player', 'js', 'format', 'sheet-writer.js'));
const SheetReader = require(path.join(ROOT, 'player', 'js', 'format', 'sheet-reader.js'));

function fixture(name) {
  return fs.readFileSync(path.join(FIXTURES, name));
}

// A context of its own (so its own storage unless given one) on the editor page, from file://
// or from options.site (an http:// address the page is served at, whose requests are then the
// only others allowed); page.outside lists every request refused.
async function openEditor(browser, options) {
  const o = options || {};
  const context = o.context || await browser.newContext({ viewport: o.viewport || h.DESKTOP, acceptDownloads: true });
  const page = await context.newPage();
  page.errors = [];
  page.outside = [];
  page.on('pageerror', function (error) { page.errors.push(error); });
  await context.route('**/*', function (route) {
    const url = route.request().url();
    if (/^(file|data|blob):/.test(url) || (o.site && url.startsWith(o.site))) return route.continue();
    page.outside.push(url);
    return route.abort();
  });
  page.on('request', function (request) {
    const url = request.url();
    if (!/^(file|data|blob):/.test(url) && !(o.site && url.startsWith(o.site))) page.outside.push(url);
  });
  await page.goto(o.site ? o.site + path.relative(SITE_ROOT, PAGE).split(path.sep).join('/') : h.fileUrl(PAGE));
  await page.getByRole('heading', { name: 'Quina fitxa vols generar?' }).waitFor();
  return page;
}

async function closeEditor(page, keepContext) {
  assert.deepEqual(page.errors.map(String), [], 'the page raised no uncaught exception');
  assert.deepEqual([...new Set(page.outside)], [], 'the page asked for nothing outside');
  if (keepContext) await page.close();
  else await page.context().close();
}

function button(page, name) {
  return page.getByRole('button', { name: name, exact: true });
}

async function press(page, name) {
  await button(page, name).click();
}

async function fill(page, label, text) {
  await page.getByLabel(label, { exact: true }).fill(text);
}

async function choose(page, label, value) {
  await page.getByLabel(label, { exact: true }).selectOption(value);
}

function dialog(page) {
  return page.getByRole('alertdialog');
}

// Waits for the dialog, checks its text, and presses answer in it.
async function answer(page, text, answerName) {
  const box = dialog(page);
  await box.waitFor();
  // This one box: the answer may open the next one at once.
  const handle = await box.elementHandle();
  if (text !== undefined) assert.equal((await box.locator('.dialeg-text').textContent()), text);
  await box.getByRole('button', { name: answerName, exact: true }).click();
  await handle.waitForElementState('hidden');
}

// The bytes of the download that action starts, with the name it is given.
async function download(page, action) {
  const [got] = await Promise.all([page.waitForEvent('download'), action()]);
  const file = await got.path();
  return { name: got.suggestedFilename(), bytes: fs.readFileSync(file) };
}

// The bytes SheetWriter writes for a relation record, with the orders a sheet carries.
function relationWithOrdersOf(record, bytes) {
  const read = SheetReader.read(new Uint8Array(bytes));
  assert.equal(read.fatal, false, read.problems.join('\n'));
  const plus = function (order) { return order.map(function (i) { return i + 1; }); };
  return Buffer.from(SheetWriter.relationSheet(Object.assign({}, record, {
    EsquerraAleatori: plus(read.sheet.leftOrder), DretaAleatori: plus(read.sheet.rightOrder),
  })));
}

// Selects [start, end) of the text box (UTF-16 units of its value) and presses "Amagar".
async function hideRange(page, start, end) {
  await page.getByRole('textbox', { name: 'Escriu el text:' }).evaluate(function (box, range) {
    box.focus();
    box.setSelectionRange(range[0], range[1]);
  }, [start, end]);
  await press(page, 'Amagar');
}

// Selects the n-th (from 0) occurrence of word in the text box and hides it.
async function hideWord(page, word, n) {
  const text = await page.getByRole('textbox', { name: 'Escriu el text:' }).inputValue();
  let at = -1;
  for (let k = 0; k <= (n || 0); k++) at = text.indexOf(word, at + 1);
  assert.ok(at >= 0, word + ' is in the text');
  await hideRange(page, at, at + word.length);
}

// What is wrong with the step shown: sideways scroll, small targets, controls with no name.
async function faults(page, narrow) {
  return page.evaluate(function (checkSize) {
    const found = [];
    if (document.documentElement.scrollWidth > document.documentElement.clientWidth) found.push('scrolls sideways');
    for (const c of document.querySelectorAll('button, input:not([type=file]), select, textarea')) {
      const box = c.getBoundingClientRect();
      const name = c.labels && c.labels.length ? c.labels[0].textContent : c.getAttribute('aria-label') ||
        (c.getAttribute('aria-labelledby') ? document.getElementById(c.getAttribute('aria-labelledby')).textContent : c.textContent);
      if (!name || !name.trim()) found.push('no name: ' + c.outerHTML.slice(0, 60));
      const target = c.type === 'radio' ? c.closest('label').getBoundingClientRect() : box;
      if (checkSize && target.height < 44) found.push('under 44 px: ' + (name || '').trim());
    }
    return found;
  }, narrow);
}

// Opens files (paths) with "Obrir una fitxa".
async function openFiles(page, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), press(page, 'Obrir una fitxa')]);
  await chooser.setFiles(files);
}

module.exports = {
  h, PAGE, SITE_ROOT, FIXTURES, SheetWriter, SheetReader, fixture, openEditor, closeEditor, button, press, fill, choose,
  dialog, answer, download, relationWithOrdersOf, hideRange, hideWord, openFiles, faults,
};
