#!/usr/bin/env node
// OnePage.build of a sheet with 10 MB of media, in Chromium and in node, beside base64 of the
// same media alone (the browser's Uint8Array.toBase64 where it has one, else btoa of a binary
// string): the least a page of that media costs. Runs are paired (base64, then build); the
// median, least and greatest of each are printed.
// Usage: node editor/bench/one-page-bench.js PLAYER_DIR [RUNS]   (PLAYER_DIR: the shipped player)
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');

const REPO = path.resolve(__dirname, '..', '..');
const CHROMIUM = process.env.CHROMIUM_PATH || '/usr/lib/chromium/chromium';
const SCRIPTS = ['player/js/declare.js', 'player/js/format/sheet-format.js', 'player/js/format/win1252.js',
  'player/js/format/entities.js', 'player/js/format/hidden-text.js', 'player/js/format/sheet-reader.js',
  'player/js/media-types.js', 'editor/js/shared-sheet.js', 'editor/js/one-page.js'];
const MEDIA_BYTES = 10 * 1000 * 1000;

function fail(message) {
  console.error(message);
  process.exit(1);
}

function playerFiles(dir) {
  const files = {};
  for (const f of ['index.html', 'js/fitxes.js', 'css/player.css']) files[f] = fs.readFileSync(path.join(dir, f), 'utf8');
  return files;
}

// A relation sheet of texts against pictures, with pictures for its sounds too (the page goes
// by the extension): nine media of noise, 10 MB in all.
function sheetWithMedia() {
  const lines = ['<HTML>', '<H1><CENTER><B>     Bench     </B></CENTER></H1>',
    '<APPLET CODE="FRelacio.class" height=300 width=750>', '<PARAM NAME=NumBotons VALUE=6>',
    '<PARAM NAME=ContingutEsquerra VALUE=1>', '<PARAM NAME=ContingutDreta VALUE=2>'];
  for (let i = 1; i <= 6; i++) {
    lines.push('<PARAM NAME=EsquerraAleatori' + i + ' VALUE=' + i + '>', '<PARAM NAME=DretaAleatori' + i + ' VALUE=' + i + '>',
               '<PARAM NAME=Esquerra' + i + ' VALUE="t' + i + '">', '<PARAM NAME=Dreta' + i + ' VALUE="f' + i + '.png">');
  }
  lines.push('<PARAM NAME=SoCorrecte VALUE="s1.png">', '<PARAM NAME=SoIncorrecte VALUE="s2.png">',
             '<PARAM NAME=SoFi VALUE="s3.png">', '</APPLET>', '</HTML>', '');
  const names = ['f1.png', 'f2.png', 'f3.png', 'f4.png', 'f5.png', 'f6.png', 's1.png', 's2.png', 's3.png'];
  let seed = 12345;
  const media = names.map(function (name, i, all) {
    const size = Math.floor(MEDIA_BYTES / all.length) + (i === 0 ? MEDIA_BYTES % all.length : 0);
    const bytes = new Uint8Array(size);
    for (let k = 0; k < size; k++) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      bytes[k] = seed >>> 24;
    }
    return { path: name, bytes: bytes };
  });
  return { bytes: Buffer.from(lines.join('\r\n'), 'latin1'), name: 'bench.htm', media: media, missing: [] };
}

function summary(times) {
  const sorted = times.slice().sort(function (a, b) { return a - b; });
  return 'median ' + sorted[sorted.length >> 1].toFixed(1) + ' ms (least ' + sorted[0].toFixed(1) +
    ', greatest ' + sorted[sorted.length - 1].toFixed(1) + ')';
}

function report(where, result) {
  console.log(where + ': base64 alone ' + summary(result.base64) + '; OnePage.build ' + summary(result.build) +
    '; ratio of medians ' + (median(result.build) / median(result.base64)).toFixed(2) + ' (' + result.how + ', page ' + result.size + ' bytes)');
}

function median(times) {
  return times.slice().sort(function (a, b) { return a - b; })[times.length >> 1];
}

// The paired runs, in whatever global holds Fitxes.OnePage (the page's or node's).
async function pairedRuns(OnePage, player, sheet, runs) {
  const all = sheet.media.map(function (m) { return m.bytes; });
  const native = typeof Uint8Array.prototype.toBase64 === 'function';
  const base64 = function (bytes) {
    if (native) return bytes.toBase64();
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(text);
  };
  const result = { base64: [], build: [], how: native ? 'Uint8Array.toBase64' : 'btoa', size: 0 };
  for (let r = 0; r < runs; r++) {
    let t = performance.now();
    let length = 0;
    for (const bytes of all) length += base64(bytes).length;
    result.base64.push(performance.now() - t);
    t = performance.now();
    const page = await OnePage.build(player, sheet);
    result.build.push(performance.now() - t);
    result.size = page.length;
    if (length > page.length) throw new Error('the page is shorter than its media in base64');
  }
  return result;
}

async function main() {
  const playerDir = process.argv[2];
  const runs = Math.max(3, parseInt(process.argv[3], 10) || 11);
  if (!playerDir || !fs.existsSync(path.join(playerDir, 'index.html'))) fail('usage: one-page-bench.js PLAYER_DIR [RUNS] (the shipped player, e.g. build/player-shipped)');
  const player = playerFiles(playerDir);
  const sheet = sheetWithMedia();

  report('node ' + process.version, await pairedRuns(require('../js/one-page.js'), player, sheet, runs));

  if (!fs.existsSync(CHROMIUM)) fail('Chromium is not at ' + CHROMIUM + ' (set CHROMIUM_PATH).');
  let chromium;
  try {
    chromium = require(path.join(REPO, 'player', 'node_modules', 'playwright-core')).chromium;
  } catch (e) {
    fail('playwright-core is not installed: run "npm ci" in player/.');
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-bench-'));
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--disable-gpu'] });
  try {
    fs.writeFileSync(path.join(folder, 'bench.html'), '<!DOCTYPE html>\n<meta charset="utf-8">\n' +
      SCRIPTS.map(function (s) { return '<script src="file://' + path.join(REPO, s) + '"></script>'; }).join('\n') + '\n');
    const page = await browser.newPage();
    await page.goto('file://' + path.join(folder, 'bench.html'));
    const result = await page.evaluate(async function (args) {
      const runs = new Function('return ' + args.pairedRuns)();
      const sheet = {
        bytes: Uint8Array.from(atob(args.sheet), function (c) { return c.charCodeAt(0); }), name: args.name, missing: [],
        media: args.media.map(function (m) { return { path: m.path, bytes: Uint8Array.from(atob(m.bytes), function (c) { return c.charCodeAt(0); }) }; }),
      };
      return runs(Fitxes.OnePage, args.player, sheet, args.runs);
    }, {
      pairedRuns: pairedRuns.toString(), player: player, name: sheet.name, runs: runs,
      sheet: sheet.bytes.toString('base64'),
      media: sheet.media.map(function (m) { return { path: m.path, bytes: Buffer.from(m.bytes).toString('base64') }; }),
    });
    report('Chromium ' + browser.version(), result);
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch(function (e) { fail(e.stack || String(e)); });
