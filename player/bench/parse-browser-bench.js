#!/usr/bin/env node
// Parsing a hidden-text sheet of 1 and 16 MiB of text in Chromium, beside the browser's own
// TextDecoder('windows-1252') on the same bytes: the floor any reader of the page stands on.
// Goal: the parse takes at most 3 times that decode. Runs are paired (decode, then parse).
'use strict';
const path = require('path');
const fs = require('fs');
const { buildSheet } = require('./parse-bench.js');

const CHROMIUM = process.env.CHROMIUM_PATH || '/usr/lib/chromium/chromium';
const SIZES = [1 << 20, 16 << 20];
const RUNS = Math.max(3, parseInt(process.argv[2], 10) || 11);

function fail(message) {
  console.error(message);
  process.exit(1);
}

async function main() {
  if (!fs.existsSync(CHROMIUM)) fail('Chromium is not at ' + CHROMIUM + ' (set CHROMIUM_PATH).');
  let chromium;
  try {
    chromium = require('playwright-core').chromium;
  } catch (e) {
    fail('playwright-core is not installed: run "npm ci" in player/.');
  }
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--disable-gpu', '--js-flags=--expose-gc'] });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', function (error) { errors.push(error); });
    await page.goto('file://' + path.join(__dirname, 'parse-page.html'));
    for (const size of SIZES) {
      const sheet = buildSheet(size);
      const result = await page.evaluate(function (args) {
        const binary = atob(args.base64);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
        const decoder = new TextDecoder('windows-1252');
        const check = Fitxes.SheetReader.read(bytes);
        if (check.fatal || check.problems.length) return { error: check.problems.join(' | ') };
        const decode = [];
        const parse = [];
        const now = function () { return performance.now(); };
        for (let i = 0; i < args.runs + 2; i++) {
          if (self.gc) self.gc();
          let t = now();
          decoder.decode(bytes);
          const d = now() - t;
          if (self.gc) self.gc();
          t = now();
          Fitxes.SheetReader.read(bytes);
          const p = now() - t;
          if (i >= 2) { decode.push(d); parse.push(p); } // two warm-up pairs
        }
        return { decode: decode, parse: parse, platform: !!Fitxes.Win1252.usesPlatform, bytes: bytes.length };
      }, { base64: Buffer.from(sheet.bytes).toString('base64'), runs: RUNS });
      if (result.error) fail('The benchmark sheet did not read: ' + result.error);
      const stats = function (xs) {
        const s = xs.slice().sort(function (a, b) { return a - b; });
        return { min: s[0], median: s[s.length >> 1], max: s[s.length - 1] };
      };
      const ratios = result.parse.map(function (p, i) { return p / result.decode[i]; });
      const show = function (name, st, unit) {
        console.log('  ' + name + ' min ' + st.min.toFixed(2) + unit + ', median ' + st.median.toFixed(2) + unit +
          ', max ' + st.max.toFixed(2) + unit);
      };
      console.log((size >> 20) + ' MiB of text (' + result.bytes + ' bytes), ' + RUNS + ' paired runs, ' +
        'our decode ' + (result.platform ? 'by the browser\'s TextDecoder' : 'by our table'));
      show('TextDecoder:     ', stats(result.decode), ' ms');
      show('SheetReader.read:', stats(result.parse), ' ms');
      show('ratio:           ', stats(ratios), '');
      console.log('  goal: median ratio <= 3');
    }
    if (errors.length) fail('The page failed: ' + errors.join('\n'));
  } finally {
    await browser.close();
  }
}

main().catch(function (error) { fail(error && error.stack ? error.stack : String(error)); });
