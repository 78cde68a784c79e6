#!/usr/bin/env node
// Writing a hidden-text sheet of 16 MiB of Catalan text in Chromium with SheetWriter, beside the
// browser's own TextEncoder.encode of the same text: the floor any writer of the page stands on.
// Goal: the write takes at most 2 times that encode. Runs are paired (encode, then write).
'use strict';
const { fail, onBenchPage, showPaired } = require('./bench-browser.js');

const SIZE = 16 << 20;
const RUNS = Math.max(3, parseInt(process.argv[2], 10) || 11);

async function main() {
  await onBenchPage('writer-page.html', async function (page) {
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
      let bytes = 0;
      const timed = Fitxes.PairedRuns.time(args.runs, function () { encoder.encode(text); },
                                           function () { bytes = Fitxes.SheetWriter.hiddenTextSheet(record).length; });
      return { encode: timed.floor, write: timed.ours, characters: text.length, bytes: bytes };
    }, { size: SIZE, runs: RUNS });
    console.log((SIZE >> 20) + ' MiB of text (' + result.characters + ' characters, a sheet of ' + result.bytes +
      ' bytes), ' + RUNS + ' paired runs');
    showPaired('TextEncoder.encode:         ', result.encode, 'SheetWriter.hiddenTextSheet:', result.write, 2);
  });
}

main().catch(function (error) { fail(error.stack || String(error)); });
