'use strict';
// The biggest one-file page Chromium opens: pages whose one picture is N MiB (a real GIF and
// filler after its end, which decoders ignore) opened from file:// in headless Chromium, each
// told opened when the sheet and its picture show, broken when the page says so or shows
// nothing within the time-out. The program refuses media above its page limit, so the pages
// are the program's own page of a small sheet with the picture's data grown in place.
//
//   node player/bench/page-size-bench.js [MiB...]      (default 128 256 320 380 400 410 450)
//
// The program from FITXES_PROGRAM, else build/src/fitxes.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const PLAYER_DIR = path.resolve(__dirname, '..');
const CHROMIUM = process.env.CHROMIUM_PATH || '/usr/lib/chromium/chromium';
const PROGRAM = process.env.FITXES_PROGRAM || path.resolve(PLAYER_DIR, '..', 'build', 'src', 'fitxes');
const TIMEOUT_MS = 180000;
const GIF = Buffer.from('47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b', 'hex');

function fail(message) {
  console.error('page-size-bench: ' + message);
  process.exit(1);
}

// A relations sheet of two pictures, as the program writes one.
function sheetText() {
  const line = function (name, value) { return '<PARAM NAME=' + name + ' VALUE="' + value + '">\r\n'; };
  return '<HTML>\r\n<HEAD>\r\n<TITLE>Mida</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<H1><CENTER><B>Mida</B></CENTER></H1>\r\n' +
    '<APPLET CODE="FRelacio.class" height=400 width=750>\r\n' + line('NumBotons', '2') +
    line('ContingutEsquerra', '2') + line('ContingutDreta', '1') +
    line('EsquerraAleatori1', '1') + line('EsquerraAleatori2', '2') +
    line('DretaAleatori1', '2') + line('DretaAleatori2', '1') +
    line('Esquerra1', 'gran.gif') + line('Esquerra2', 'petit.gif') +
    line('Dreta1', 'gran') + line('Dreta2', 'petit') + '</APPLET>\r\n</BODY>\r\n</HTML>\r\n';
}

// The program's page of the sheet, cut where the big picture's data goes.
function pageAround(folder) {
  fs.writeFileSync(path.join(folder, 'fitxa.htm'), sheetText(), 'latin1');
  fs.writeFileSync(path.join(folder, 'gran.gif'), GIF);
  fs.writeFileSync(path.join(folder, 'petit.gif'), GIF);
  const out = path.join(folder, 'base.html');
  const made = spawnSync(PROGRAM, ['--export-html', out, path.join(folder, 'fitxa.htm')], { encoding: 'utf8' });
  if (made.status !== 0) fail(PROGRAM + ' --export-html: ' + made.stderr);
  const page = fs.readFileSync(out, 'latin1');
  const key = '{"path":"gran.gif","bytes":"';
  const start = page.indexOf(key);
  if (start < 0) fail('the page holds no gran.gif');
  const from = start + key.length;
  return { head: page.slice(0, from), tail: page.slice(page.indexOf('"', from)) };
}

// The page with a picture of mib MiB, written in pieces: no string of it is ever whole here.
function writePage(file, around, mib) {
  const fd = fs.openSync(file, 'w');
  fs.writeSync(fd, around.head, null, 'latin1');
  const size = mib * 1024 * 1024;
  const piece = 3 * 1024 * 1024; // a multiple of 3: the pieces' base64 joins up
  for (let done = 0; done < size; done += piece) {
    const bytes = Buffer.alloc(Math.min(piece, size - done), 0x41);
    if (done === 0) GIF.copy(bytes);
    fs.writeSync(fd, bytes.toString('base64'), null, 'latin1');
  }
  fs.writeSync(fd, around.tail, null, 'latin1');
  fs.closeSync(fd);
}

async function main() {
  const sizes = process.argv.slice(2).map(Number).filter(function (n) { return n > 0; });
  if (!sizes.length) sizes.push(128, 256, 320, 380, 400, 410, 450);
  if (!fs.existsSync(PROGRAM)) fail('no program at ' + PROGRAM + ': build it, or set FITXES_PROGRAM');
  const { chromium } = require('playwright-core');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-page-size-'));
  const around = pageAround(folder);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--disable-gpu', '--no-first-run'] });
  console.log('MiB of media\tpage MB\tresult\tseconds');
  try {
    for (const mib of sizes) {
      const file = path.join(folder, 'p' + mib + '.html');
      writePage(file, around, mib);
      const pageMb = (fs.statSync(file).size / 1e6).toFixed(0);
      const context = await browser.newContext();
      const page = await context.newPage();
      const started = Date.now();
      let result;
      try {
        await page.goto('file://' + file, { timeout: TIMEOUT_MS });
        // Both pictures drawn: the data block was read whole.
        result = await page.waitForFunction(function () {
          const shown = document.getElementById('contingut');
          const text = shown ? shown.textContent : '';
          if (/malmesa|no es pot jugar/.test(text)) return 'broken: ' + text.slice(0, 120);
          const drawn = Array.from(document.images).filter(function (img) { return img.complete && img.naturalWidth > 0; });
          return drawn.length >= 2 ? 'opened' : false;
        }, null, { timeout: TIMEOUT_MS, polling: 250 }).then(function (handle) { return handle.jsonValue(); });
      } catch (e) {
        result = 'broken (' + String(e.message).split('\n')[0] + ')';
      }
      console.log(mib + '\t' + pageMb + '\t' + result + '\t' + ((Date.now() - started) / 1000).toFixed(1));
      await context.close().catch(function () {});
      fs.rmSync(file);
    }
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch(function (e) { fail(e.stack || String(e)); });
