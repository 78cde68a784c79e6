#!/usr/bin/env node
// Writing a hidden-text sheet of 16 MiB of Catalan text in Chromium with SheetWriter, beside the
// browser's own TextEncoder.encode of the same text: the floor any writer of the page stands on.
// Goal: the write takes at most 2 times that encode. Runs are paired (encode, then write).
'use strict';
const path = require('path');
const fs = require('fs');

const CHROMIUM = process.env.CHROMIUM_PATH || '/usr/lib/chromium/chromium';
const SIZE = 16 << 20;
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
    await page.goto('file://' + path.join(__dirname, 'writer-page.html'));
    const result = await page.evaluate(function (args) {
      // A teacher's text: accented letters, quotes and markup, a line break every few lines.
      const lines = ['La gossa és al jardí i el gat menja peix a la cuina.',
        'Els nens van a l\'escola amb l\'àvia; "ja hi som", diu en Pere.',
        'Col·legi, plaça, pingüí & <cançó>: tot s\'hi val.'];
      const parts = [];
      let length = 0;
      for (let i = 0; length < args.size; i++) {
        const line = lines[i % lines.length] + (i % 4 === 3 ? '\r\n' : ' ');
        parts.push(line);
        length += line.length;
      }
      const text = parts.join('').slice(0, args.size);
      const record = { TitolFitxa: 'Banc de proves', SoFi: 'fi.au', SoIncorrecte: 'mal.au', Textes: text,
        NumSalts: Fitxes.SheetWriter.countLineBreaks(text), Paraules: ['gossa', 'gat'], Punters: [3, 21] };
      const encoder = new TextEncoder();
      const encode = [];
      const write = [];
      const now = function () { return performance.now(); };
      let bytes = 0;
      for (let i = 0; i < args.runs + 2; i++) {
        if (self.gc) self.gc();
        let t = now();
        encoder.encode(text);
        const e = now() - t;
        if (self.gc) self.gc();
        t = now();
        bytes = Fitxes.SheetWriter.hiddenTextSheet(record).length;
        const w = now() - t;
        if (i >= 2) { encode.push(e); write.push(w); } // two warm-up pairs
      }
      return { encode: encode, write: write, characters: text.length, bytes: bytes };
    }, { size: SIZE, runs: RUNS });
    const stats = function (xs) {
      const s = xs.slice().sort(function (a, b) { return a - b; });
      return { min: s[0], median: s[s.length >> 1], max: s[s.length - 1] };
    };
    const ratios = result.write.map(function (w, i) { return w / result.encode[i]; });
    const show = function (name, st, unit) {
      console.log('  ' + name + ' min ' + st.min.toFixed(2) + unit + ', median ' + st.median.toFixed(2) + unit +
        ', max ' + st.max.toFixed(2) + unit);
    };
    console.log((SIZE >> 20) + ' MiB of text (' + result.characters + ' characters, a sheet of ' + result.bytes +
      ' bytes), ' + RUNS + ' paired runs');
    show('TextEncoder.encode:         ', stats(result.encode), ' ms');
    show('SheetWriter.hiddenTextSheet:', stats(result.write), ' ms');
    show('ratio:                      ', stats(ratios), '');
    console.log('  goal: median ratio <= 2');
    if (errors.length) fail('The page failed: ' + errors.join('\n'));
  } finally {
    await browser.close();
  }
}

main().catch(function (error) { fail(error.stack || String(error)); });
