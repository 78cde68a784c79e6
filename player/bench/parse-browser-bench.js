#!/usr/bin/env node
// Parsing a hidden-text sheet of 1 and 16 MiB of text in Chromium, beside the browser's own
// TextDecoder('windows-1252') on the same bytes: the floor any reader of the page stands on.
// Goal: the parse takes at most 3 times that decode. Runs are paired (decode, then parse).
'use strict';
const { buildSheet } = require('./parse-bench.js');
const { fail, onBenchPage, showPaired } = require('./bench-browser.js');

const SIZES = [1 << 20, 16 << 20];
const RUNS = Math.max(3, parseInt(process.argv[2], 10) || 11);

async function main() {
  await onBenchPage('parse-page.html', async function (page) {
    for (const size of SIZES) {
      const sheet = buildSheet(size);
      const result = await page.evaluate(function (args) {
        const binary = atob(args.base64);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
        const decoder = new TextDecoder('windows-1252');
        const check = Fitxes.SheetReader.read(bytes);
        if (check.fatal || check.problems.length) return { error: check.problems.join(' | ') };
        const timed = Fitxes.PairedRuns.time(args.runs, function () { decoder.decode(bytes); },
                                             function () { Fitxes.SheetReader.read(bytes); });
        return { decode: timed.floor, parse: timed.ours, platform: !!Fitxes.Win1252.usesPlatform, bytes: bytes.length };
      }, { base64: Buffer.from(sheet.bytes).toString('base64'), runs: RUNS });
      if (result.error) fail('The benchmark sheet did not read: ' + result.error);
      console.log((size >> 20) + ' MiB of text (' + result.bytes + ' bytes), ' + RUNS + ' paired runs, ' +
        'our decode ' + (result.platform ? 'by the browser\'s TextDecoder' : 'by our table'));
      showPaired('TextDecoder:     ', result.decode, 'SheetReader.read:', result.parse, 3);
    }
  });
}

main().catch(function (error) { fail(error && error.stack ? error.stack : String(error)); });
