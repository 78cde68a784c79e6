'use strict';
// What the browser tests share: a copy of the sheets with tiny media beside
// them and the player next to them, a static server on 127.0.0.1, Debian's
// Chromium through playwright-core, and a few waits on what the page shows.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const net = require('node:net');
const zlib = require('node:zlib');
const assert = require('node:assert/strict');
const { before, after } = require('node:test');

const PLAYER_DIR = path.resolve(__dirname, '..', '..');
// The page the browser gets: the source player, or the one-script page the build ships.
const PAGE_DIR = process.env.FITXES_PLAYER_PAGE || PLAYER_DIR;
const CHROMIUM = process.env.CHROMIUM_PATH || '/usr/lib/chromium/chromium';
const SCREENSHOTS = process.env.FITXES_SCREENSHOTS ||
  path.resolve(PLAYER_DIR, '..', 'build', 'player-screenshots');
const SheetReader = require(path.join(PLAYER_DIR, 'js', 'format', 'sheet-reader.js'));

const DESKTOP = { width: 1280, height: 800 };
const PHONE = { width: 360, height: 740 };

function sheetsDir() {
  const dir = process.env.FITXES_PLAYER_SHEETS;
  if (!dir) {
    throw new Error('FITXES_PLAYER_SHEETS is not set: it must name the folder of sheets written ' +
                    'by the program\'s writers (the CTest fixture makes it).');
  }
  if (!fs.existsSync(path.join(dir, 'relacions-text.html'))) {
    throw new Error('FITXES_PLAYER_SHEETS=' + dir + ' holds no relacions-text.html: the sheets were not written there.');
  }
  return dir;
}

// --- tiny media -------------------------------------------------------------

function muLaw(sample) {
  const BIAS = 0x84;
  const CLIP = 32635;
  let s = Math.max(-32768, Math.min(32767, Math.round(sample)));
  const sign = s < 0 ? 0x80 : 0;
  if (sign) s = -s;
  if (s > CLIP) s = CLIP;
  s += BIAS;
  let exponent = 7;
  for (let mask = 0x4000; (s & mask) === 0 && exponent > 0; exponent -= 1, mask >>= 1);
  const mantissa = (s >> (exponent + 3)) & 0x0f;
  return ~(sign | (exponent << 4) | mantissa) & 0xff;
}

// A short mono µ-law AU tone at 8000 Hz.
function auTone(frequency, seconds) {
  const rate = 8000;
  const n = Math.round(rate * seconds);
  const header = Buffer.alloc(24);
  header.write('.snd', 0, 'latin1');
  header.writeUInt32BE(24, 4);
  header.writeUInt32BE(n, 8);
  header.writeUInt32BE(1, 12);
  header.writeUInt32BE(rate, 16);
  header.writeUInt32BE(1, 20);
  const data = Buffer.alloc(n);
  for (let i = 0; i < n; i += 1) data[i] = muLaw(8000 * Math.sin(2 * Math.PI * frequency * i / rate));
  return Buffer.concat([header, data]);
}

const CRC_TABLE = (function () {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(buffer) {
  let c = 0xffffffff;
  for (const byte of buffer) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function pngChunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A plain RGB picture: a coloured square with a darker band, so it shows.
function png(width, height, rgb) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y += 1) {
    const band = y > height * 0.4 && y < height * 0.6 ? 0.6 : 1;
    for (let x = 0; x < width; x += 1) {
      const at = y * (width * 3 + 1) + 1 + x * 3;
      rows[at] = rgb[0] * band;
      rows[at + 1] = rgb[1] * band;
      rows[at + 2] = rgb[2] * band;
    }
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', ihdr),
    pngChunk('IDAT', zlib.deflateSync(rows)),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}

// Where the sheets name their media; the cow is stored in other letter case
// than the sheet writes it, as a sheet made on Windows may find it.
const MEDIA = {
  'sons/correcte.au': function () { return auTone(880, 0.12); },
  'sons/incorrecte.au': function () { return auTone(220, 0.12); },
  'sons/fi.au': function () { return auTone(660, 0.15); },
  'sons/gat.au': function () { return auTone(500, 0.1); },
  'sons/gos.au': function () { return auTone(300, 0.1); },
  'imatges/gat.png': function () { return png(96, 72, [230, 140, 40]); },
  'imatges/gos.png': function () { return png(96, 72, [70, 120, 200]); },
  'imatges/vaca.png': function () { return png(96, 72, [60, 160, 90]); },
};

// A fresh folder: the sheets, their media, and player/ beside them (as a
// teacher copies it). Returns its path.
function makeSite(extraFiles) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-player-'));
  fs.cpSync(sheetsDir(), root, { recursive: true });
  for (const [name, make] of Object.entries(MEDIA)) {
    fs.mkdirSync(path.dirname(path.join(root, name)), { recursive: true });
    fs.writeFileSync(path.join(root, name), make());
  }
  for (const [name, bytes] of Object.entries(extraFiles || {})) {
    fs.mkdirSync(path.dirname(path.join(root, name)), { recursive: true });
    fs.writeFileSync(path.join(root, name), bytes);
  }
  const player = path.join(root, 'player');
  fs.mkdirSync(player);
  fs.copyFileSync(path.join(PAGE_DIR, 'index.html'), path.join(player, 'index.html'));
  fs.cpSync(path.join(PAGE_DIR, 'css'), path.join(player, 'css'), { recursive: true });
  fs.cpSync(path.join(PAGE_DIR, 'js'), path.join(player, 'js'), { recursive: true });
  return root;
}

// A sheet page written by hand, each line ending CR LF as the writers do; params: the text of
// each <PARAM NAME=…>; options: { title, height } of the page and its applet.
function handSheet(applet, heading, params, options) {
  const o = Object.assign({ title: 'Fitxa', height: 300 }, options);
  const lines = ['<HTML>', '        <HEAD>', '                <TITLE> ' + o.title + ' </TITLE>', '        </HEAD>', '',
                 '        <H1><CENTER><B>     ' + heading + '     </B></CENTER></H1>', '        <HR SIZE=5>',
                 '        <APPLET CODE="' + applet + '" height=' + o.height + ' width=750>']
    .concat(params.map(function (p) { return '                <PARAM NAME=' + p + '>'; }))
    .concat(['        </APPLET>', '</HTML>', '']);
  return Buffer.from(lines.join('\r\n'), 'latin1');
}

function removeSite(root) {
  if (root) fs.rmSync(root, { recursive: true, force: true });
}

function readSheet(root, name) {
  return SheetReader.read(new Uint8Array(fs.readFileSync(path.join(root, name))));
}

// --- server -----------------------------------------------------------------

const TYPES = {
  '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.png': 'image/png', '.au': 'audio/basic',
};

// Serves root on 127.0.0.1 at a free port; answer(request, response, url), when given, is
// asked first and returns true for a request it answered. Resolves with { origin, close }.
function serve(root, answer) {
  const server = http.createServer(function (request, response) {
    let url = null;
    try {
      url = new URL(request.url, 'http://127.0.0.1');
    } catch (e) {
      url = null;
    }
    if (url && answer && answer(request, response, url)) return;
    let file;
    try {
      file = url ? path.join(root, decodeURIComponent(url.pathname)) : null;
    } catch (e) {
      file = null;
    }
    if (!file || !file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(function (resolve, reject) {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', function () {
      resolve({
        origin: 'http://127.0.0.1:' + server.address().port,
        close: function () {
          server.closeAllConnections();
          return new Promise(function (done) { server.close(done); });
        },
      });
    });
  });
}

// --- browser ----------------------------------------------------------------

function launch() {
  if (!fs.existsSync(CHROMIUM)) {
    throw new Error('Chromium is not at ' + CHROMIUM + ': install Debian\'s chromium package ' +
                    '(scripts/setup does) or set CHROMIUM_PATH to the real browser binary.');
  }
  let chromium;
  try {
    chromium = require('playwright-core').chromium;
  } catch (e) {
    throw new Error('playwright-core is not installed: run "npm ci" in player/ (scripts/setup does).');
  }
  return chromium.launch({
    executablePath: CHROMIUM,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
  });
}

// A new page that remembers every uncaught exception it raises.
async function openPage(browser, url, viewport, options) {
  const context = await browser.newContext(Object.assign({ viewport: viewport || DESKTOP }, options));
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', function (error) { page.errors.push(error); });
  if (url) await page.goto(url);
  return page;
}

async function closePage(page) {
  const errors = page.errors;
  await page.context().close();
  assert.deepEqual(errors.map(String), [], 'the page raised no uncaught exception');
}

// --- what the student sees ------------------------------------------------

function status(page) {
  return page.getByRole('status');
}

// Waits until the live region says text (a string or a RegExp).
async function waitForStatus(page, text) {
  const region = status(page);
  try {
    await region.filter({ hasText: text }).waitFor({ timeout: 5000 });
  } catch (e) {
    const said = await region.textContent({ timeout: 1000 }).catch(function () { return ''; });
    throw new Error('the live region never said ' + text + '; it says: «' + said + '»');
  }
}

function soundsStarted(page) {
  return page.evaluate(function () { return window.Fitxes.Audio.log.slice(); });
}

// Waits until exactly these sounds have started, in this order.
async function waitForSounds(page, expected) {
  try {
    await page.waitForFunction(function (n) { return window.Fitxes.Audio.log.length >= n; },
                               expected.length, { timeout: 5000 });
  } catch (e) { /* the comparison below says what is missing */ }
  assert.deepEqual(await soundsStarted(page), expected, 'the sounds that started');
}

// The two columns of a matching sheet, in a page or a frame.
function columns(page) {
  return {
    left: page.getByRole('group', { name: 'Columna esquerra' }),
    right: page.getByRole('group', { name: 'Columna dreta' }),
  };
}

// Question n of a test sheet.
function question(page, n) {
  return page.getByRole('group', { name: new RegExp('^Pregunta ' + n + '\\b') });
}

// Gap n of a hidden text with total gaps.
function gap(page, n, total) {
  return page.getByRole('textbox', { name: 'Buit ' + n + ' de ' + total });
}

// Presses Tab until the focused element's accessible name matches name.
async function tabTo(page, role, name, limit) {
  for (let i = 0; i < (limit || 40); i += 1) {
    await page.keyboard.press('Tab');
    const focused = page.getByRole(role, { name: name }).and(page.locator(':focus'));
    if (await focused.count()) return;
  }
  throw new Error('Tab never reached the ' + role + ' «' + name + '»');
}

async function focusedName(page) {
  return page.evaluate(function () {
    const el = document.activeElement;
    return el ? (el.getAttribute('aria-label') || el.textContent || '').trim() : '';
  });
}

async function screenshot(page, name) {
  fs.mkdirSync(SCREENSHOTS, { recursive: true });
  const file = path.join(SCREENSHOTS, name + '.png');
  // A window as tall as the page, so that the live region, held at the
  // window's bottom, shows where it rests: after the exercise.
  const viewport = page.viewportSize();
  const height = await page.evaluate(function () { return document.documentElement.scrollHeight; });
  await page.setViewportSize({ width: viewport.width, height: Math.max(viewport.height, height) });
  await page.screenshot({ path: file, animations: 'disabled' });
  await page.setViewportSize(viewport);
  return file;
}

// A proxy that takes note of what each connection asks for, and closes it: what a browser
// whose proxy it is tries to reach.
function listenAsProxy() {
  const asked = [];
  const server = net.createServer(function (socket) {
    socket.once('data', function (data) { asked.push(data.toString('latin1').split('\r\n')[0]); socket.destroy(); });
    socket.on('error', function () {});
  });
  return new Promise(function (resolve, reject) {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', function () { resolve({ port: server.address().port, asked: asked, server: server }); });
  });
}

// The built program the tests export with (CTest names it in FITXES_PROGRAM).
function program() {
  const file = process.env.FITXES_PROGRAM;
  if (!file || !fs.existsSync(file)) {
    throw new Error('FITXES_PROGRAM must name the built fitxes program (CTest sets it); it is «' + file + '».');
  }
  return file;
}

// The one-file page the program makes of sheetName in site, in a new folder that holds nothing
// else: { folder, file }.
function exportOnePage(site, sheetName) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-pagina-'));
  const file = path.join(folder, sheetName.replace(/\.html?$/, '') + ' (pàgina).html');
  const made = require('node:child_process').spawnSync(program(),
    ['--export-html', file, path.join(site, sheetName)], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  assert.equal(made.stderr, '', 'every medium was found');
  return { folder: folder, file: file };
}

// Run in the page: keeps every text its live region says, in order, in window.saidInRegion.
function listenToRegion() {
  window.saidInRegion = [];
  new MutationObserver(function () {
    const region = document.querySelector('[role="status"]');
    // The words alone: the icon before them is hidden from screen readers.
    let text = '';
    if (region) {
      for (const part of region.childNodes) {
        if (!(part.getAttribute && part.getAttribute('aria-hidden') === 'true')) text += part.textContent;
      }
    }
    text = text.replace(/\u00a0$/, '');
    const list = window.saidInRegion;
    if (text && list[list.length - 1] !== text) list.push(text);
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

function fileUrl(file) {
  return require('node:url').pathToFileURL(file).href;
}

// Registers the hooks that give a test file its own site (the sheets, their media and the
// player), a server on it and a browser; the returned object holds them once they are up.
function useStage(extraFiles) {
  const stage = { site: null, server: null, browser: null };
  before(async function () {
    stage.site = makeSite(typeof extraFiles === 'function' ? extraFiles() : extraFiles);
    stage.server = await serve(stage.site);
    stage.browser = await launch();
  });
  after(async function () {
    if (stage.browser) await stage.browser.close();
    if (stage.server) await stage.server.close();
    if (stage.site) removeSite(stage.site);
  });
  return stage;
}

module.exports = {
  useStage,
  DESKTOP, PHONE, SCREENSHOTS,
  sheetsDir, makeSite, removeSite, readSheet, handSheet, auTone, png,
  serve, launch, openPage, closePage, fileUrl, program, exportOnePage, listenToRegion, listenAsProxy,
  status, waitForStatus, soundsStarted, waitForSounds, columns, question, gap, tabTo, focusedName, screenshot,
};
