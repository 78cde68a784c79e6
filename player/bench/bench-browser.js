// What the Chromium benchmarks share: Debian's Chromium through playwright-core, a bench page
// from file:// with its errors caught, and the report of paired runs against a floor.
'use strict';
const fs = require('fs');
const path = require('path');

const CHROMIUM = process.env.CHROMIUM_PATH || '/usr/lib/chromium/chromium';

function fail(message) {
  console.error(message);
  process.exit(1);
}

// A missing browser or driver is said, not thrown from deep inside.
function launch(args) {
  if (!fs.existsSync(CHROMIUM)) fail('Chromium is not at ' + CHROMIUM + ' (set CHROMIUM_PATH).');
  let chromium;
  try {
    chromium = require('playwright-core').chromium;
  } catch (e) {
    fail('playwright-core is not installed: run "npm ci" in player/.');
  }
  return chromium.launch({ executablePath: CHROMIUM, args: args });
}

// body(page) on the bench page beside this file, in a browser that may collect on demand;
// an error the page threw fails the run.
async function onBenchPage(file, body) {
  const browser = await launch(['--disable-gpu', '--js-flags=--expose-gc']);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', function (error) { errors.push(error); });
    await page.goto('file://' + path.join(__dirname, file));
    await body(page);
    if (errors.length) fail('The page failed: ' + errors.join('\n'));
  } finally {
    await browser.close();
  }
}

function stats(xs) {
  const s = xs.slice().sort(function (a, b) { return a - b; });
  return { min: s[0], median: s[s.length >> 1], max: s[s.length - 1] };
}

// The floor's times, ours, and their ratio pair by pair; names padded by the caller.
function showPaired(floorName, floor, oursName, ours, goal) {
  const ratios = ours.map(function (o, i) { return o / floor[i]; });
  const show = function (name, st, unit) {
    console.log('  ' + name + ' min ' + st.min.toFixed(2) + unit + ', median ' + st.median.toFixed(2) + unit +
      ', max ' + st.max.toFixed(2) + unit);
  };
  show(floorName, stats(floor), ' ms');
  show(oursName, stats(ours), ' ms');
  show('ratio:' + ' '.repeat(Math.max(0, floorName.length - 'ratio:'.length)), stats(ratios), '');
  console.log('  goal: median ratio <= ' + goal);
}

module.exports = { CHROMIUM, fail, launch, onBenchPage, showPaired };
