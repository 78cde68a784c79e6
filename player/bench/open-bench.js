'use strict';
// How long a student waits for the 1 MiB hidden text: from opening
// index.html?fitxa=text-ocult-gran.html in headless Chromium until its first
// gap is shown and can be typed in; and the same for the sheet's one-file
// page (made by FITXES_PROGRAM, else build/src/fitxes) opened from file://,
// beside its floor: a page holding the same data block and nothing else, which
// decodes it with the browser's own base64 decoder into blobs and shows one
// empty gap. Prints every run and the medians.
//
//   node player/bench/open-bench.js [runs]
//
// The sheets come from FITXES_PLAYER_SHEETS, or else build/player-sheets; the page from
// FITXES_PLAYER_PAGE (build/player-shipped, the one-script page), or else player/ itself.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const { launch } = require('./bench-browser.js');

const PLAYER_DIR = path.resolve(__dirname, '..');
// The page measured: the source player, or the one-script page the build ships.
const PAGE_DIR = process.env.FITXES_PLAYER_PAGE || PLAYER_DIR;
const SHEET = 'text-ocult-gran.html';
const GOAL_MS = 300;
// The one-file page of the same sheet, opened from file://, beside it over HTTP.
const ONE_PAGE_GOAL = 1.2;

function fail(message) {
  console.error('open-bench: ' + message);
  process.exit(1);
}

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// The player and the sheet, side by side as a teacher publishes them.
function makeSite(sheets) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-open-bench-'));
  fs.copyFileSync(path.join(sheets, SHEET), path.join(root, SHEET));
  const player = path.join(root, 'player');
  fs.mkdirSync(player);
  fs.copyFileSync(path.join(PAGE_DIR, 'index.html'), path.join(player, 'index.html'));
  fs.cpSync(path.join(PAGE_DIR, 'css'), path.join(player, 'css'), { recursive: true });
  fs.cpSync(path.join(PAGE_DIR, 'js'), path.join(player, 'js'), { recursive: true });
  return root;
}

// The server runs in a process of its own, as a real one would: it must not
// wait on the process that drives the browser.
function serveInChild(root) {
  const child = require('node:child_process').fork(__filename, ['--serve', root], { stdio: 'inherit' });
  return new Promise(function (resolve, reject) {
    child.once('message', function (port) { resolve({ port: port, close: function () { child.kill(); } }); });
    child.once('error', reject);
  });
}

function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
  const server = http.createServer(function (request, response) {
    const file = path.join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(function (resolve) {
    server.listen(0, '127.0.0.1', function () { resolve(server); });
  });
}

// One open of url: ms to playable, the phases, the gaps shown.
async function timeOpen(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', function (error) { errors.push(error); });
  await page.goto(url, { waitUntil: 'commit' });
  // performance.now() counts from the start of the navigation; polled
  // once per frame, so the gap has been laid out and painted.
  const handle = await page.waitForFunction(function () {
    const gap = document.querySelector('input.buit');
    if (!gap || gap.disabled || !gap.getClientRects().length) return 0;
    return performance.now();
  }, null, { polling: 'raf', timeout: 30000 });
  const ms = await handle.jsonValue();
  const phases = await page.evaluate(function (sheet) {
    const nav = performance.getEntriesByType('navigation')[0];
    const got = performance.getEntriesByType('resource').filter(function (e) { return e.name.endsWith(sheet); })[0];
    const at = function (name) {
      const m = performance.getEntriesByName(name)[0];
      return m ? m.startTime : NaN;
    };
    return { page: nav.responseEnd, scripts: nav.domContentLoadedEventEnd, sheet: got ? got.responseEnd : NaN,
             read: at('fitxes-llegida'), shown: at('fitxes-mostrada') };
  }, SHEET);
  const gaps = await page.locator('input.buit').count();
  await context.close();
  if (errors.length) fail('the page raised ' + errors[0]);
  if (!gaps) fail('the page shows no gap');
  return { ms: ms, phases: phases, gaps: gaps };
}

// The runs of each address taken in turn, so that a change in the machine's
// load falls on both alike; one warm-up run of each, not counted.
async function timeAll(browser, urls, runs) {
  const results = urls.map(function () { return { times: [], marks: {}, gaps: 0 }; });
  for (let i = 0; i <= runs; i += 1) {
    for (let u = 0; u < urls.length; u += 1) {
      const got = await timeOpen(browser, urls[u]);
      const r = results[u];
      r.gaps = got.gaps;
      if (i === 0) continue;
      r.times.push(got.ms);
      Object.keys(got.phases).forEach(function (k) { (r.marks[k] = r.marks[k] || []).push(got.phases[k]); });
    }
  }
  return results;
}

function report(name, r) {
  const ms = function (v) { return isNaN(v) ? '-' : v.toFixed(0); };
  console.log(name);
  console.log('  runs (ms): ' + r.times.map(function (t) { return t.toFixed(0); }).join(' '));
  const mid = median(r.times);
  console.log('  open to playable: median ' + mid.toFixed(1) + ' ms, best ' +
              Math.min.apply(null, r.times).toFixed(1) + ' ms, worst ' + Math.max.apply(null, r.times).toFixed(1) + ' ms');
  console.log('  medians from the start: page received ' + ms(median(r.marks.page)) +
              ' ms, scripts run ' + ms(median(r.marks.scripts)) + ' ms, sheet received ' +
              ms(median(r.marks.sheet)) + ' ms, read ' + ms(median(r.marks.read)) +
              ' ms, in the page ' + ms(median(r.marks.shown)) + ' ms, playable ' + mid.toFixed(0) + ' ms');
  return mid;
}

// The least a one-file page must do before it can be played: its data block
// (cut from the page, so the same bytes) decoded into one blob for the sheet
// and one for each medium, and a gap shown.
function writeFloorPage(onePage, root) {
  const block = /<script type="application\/json" id="[^"]*">[^<]*<\/script>/.exec(fs.readFileSync(onePage, 'utf8'));
  if (!block) fail('the one-file page holds no data block');
  const folder = path.join(root, 'pagina-minima');
  fs.mkdirSync(folder);
  const out = path.join(folder, SHEET);
  fs.writeFileSync(out, '<!DOCTYPE html>\n<html lang="ca"><head><meta charset="utf-8"><title>Fitxa</title></head><body>\n' +
    block[0] + '\n<script>\n' + '(' + decodeIntoBlobs.toString() + ')();\n</script>\n</body></html>\n');
  return out;
}

// Runs in the floor page, so it names nothing of this file.
function decodeIntoBlobs() {
  const data = JSON.parse(document.querySelector('script[type="application/json"]').textContent);
  const bytesOf = function (text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
    return bytes;
  };
  const blobs = [new Blob([bytesOf(data.sheet)])];
  data.media.forEach(function (medium) { blobs.push(new Blob([bytesOf(medium.bytes)])); });
  window.decodedBlobs = blobs;
  const gap = document.createElement('input');
  gap.className = 'buit';
  document.body.appendChild(gap);
}

// The sheet's one-file page, made by the program, in a folder of its own.
function exportOnePage(sheets, root) {
  const program = process.env.FITXES_PROGRAM || path.resolve(PLAYER_DIR, '..', 'build', 'src', 'fitxes');
  if (!fs.existsSync(program)) fail('no program at ' + program + ': set FITXES_PROGRAM to the built fitxes.');
  const folder = path.join(root, 'pagina-unica');
  fs.mkdirSync(folder);
  const out = path.join(folder, SHEET);
  const made = require('node:child_process').spawnSync(program, ['--export-html', out, path.join(sheets, SHEET)],
                                                       { encoding: 'utf8' });
  if (made.status !== 0) fail('the export failed: ' + made.stderr);
  return out;
}

async function main() {
  const runs = Math.max(3, parseInt(process.argv[2], 10) || 15);
  const sheets = process.env.FITXES_PLAYER_SHEETS || path.resolve(PLAYER_DIR, '..', 'build', 'player-sheets');
  if (!fs.existsSync(path.join(sheets, SHEET))) {
    fail('no ' + SHEET + ' in ' + sheets + ': set FITXES_PLAYER_SHEETS to the folder the sheet writer program fills.');
  }

  const root = makeSite(sheets);
  const onePage = exportOnePage(sheets, root);
  const floorPage = writeFloorPage(onePage, root);
  const server = await serveInChild(root);
  const url = 'http://127.0.0.1:' + server.port + '/player/index.html?fitxa=../' + SHEET;
  const browser = await launch(['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                                '--disable-sync', '--no-first-run']);
  let results;
  try {
    const fileUrl = require('node:url').pathToFileURL;
    results = await timeAll(browser, [url, fileUrl(onePage).href, fileUrl(floorPage).href], runs);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }

  const size = fs.statSync(path.join(sheets, SHEET)).size;
  console.log('open-bench: ' + SHEET + ' (' + (size / 1048576).toFixed(2) + ' MiB, ' + results[0].gaps + ' gaps), ' +
              runs + ' runs of each, Chromium headless');
  const http = report('player/index.html?fitxa= over HTTP', results[0]);
  console.log('  goal: ' + GOAL_MS + ' ms -> ' + (http <= GOAL_MS ? 'met' : 'NOT met'));
  const page = report('one-file page from file://', results[1]);
  const ratio = page / http;
  console.log('  one-file page / HTTP: ' + ratio.toFixed(2) + 'x; goal: ' + ONE_PAGE_GOAL + 'x -> ' +
              (ratio <= ONE_PAGE_GOAL ? 'met' : 'NOT met'));
  const floor = report('floor: the same data block decoded into blobs, from file://', results[2]);
  console.log('  one-file page / floor: ' + (page / floor).toFixed(2) + 'x, HTTP / floor: ' + (http / floor).toFixed(2) + 'x');
}

if (process.argv[2] === '--serve') {
  serve(process.argv[3]).then(function (server) { process.send(server.address().port); });
} else {
  main().catch(function (error) { fail(error && error.stack ? error.stack : String(error)); });
}
