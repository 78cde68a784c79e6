'use strict';
// Mutated sheets through the player's reader, from a fixed seed so a failure comes back: no
// exception, none caught inside either, time and memory bounded by the input's size, and every
// problem told in Catalan. FITXES_FUZZ_ROUNDS sets the length.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const SheetReader = require('../../js/format/sheet-reader.js');

const FIXTURES = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures');
const ROUNDS = Number(process.env.FITXES_FUZZ_ROUNDS) || 4000;
// Generous, so that only work growing faster than the input trips it, on a busy machine too.
const ALLOWED_MS = 250;
const ALLOWED_MS_PER_BYTE = 0.002;
const ALLOWED_HEAP_GROWTH = 256 * 1024 * 1024;

const TOKENS = ['<PARAM NAME=', ' VALUE="', '">', '>', '"', '</APPLET>', '<APPLET CODE="FText.class">',
  '\r', '\n', '\r\n', '\r~', '&#', '&#x', ';', '&amp;', '&', '<H1><CENTER><B>', '\xef\xbb\xbf',
  '\xff\xfe', '\xc3\xa9', '\xe9', '\x80', '\x81', '\0', '-', '65536', '99999999999999', '0', '101',
  'NumParaules VALUE=100>', 'Punters1 VALUE=-1>'].map(function (t) { return Buffer.from(t, 'latin1'); });

// Words a problem of ours never holds, and an escaped error or a stray value would.
const NOT_CATALAN = /\b(the|is|not|of|undefined|null|NaN|Error|Cannot|Invalid|Maximum|function|object)\b/;

function random(seed) {
  let x = seed >>> 0;
  return function (n) {
    x ^= x << 13; x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5; x >>>= 0;
    return n > 0 ? x % n : 0;
  };
}

function mutated(page, below) {
  for (let n = 1 + below(4); n > 0; n--) {
    const at = below(page.length + 1);
    switch (below(8)) {
      case 0:
        if (page.length) { page = Buffer.from(page); page[Math.min(at, page.length - 1)] = below(256); }
        break;
      case 1: page = Buffer.concat([page.subarray(0, at), TOKENS[below(TOKENS.length)], page.subarray(at)]); break;
      case 2: page = Buffer.concat([page.subarray(0, at), page.subarray(at + below(64))]); break;
      case 3: page = page.subarray(0, at); break;
      case 4: { // a stretch repeated: long values, many parameters
        const stretch = page.subarray(at, at + 1 + below(200));
        const copies = [];
        for (let k = 1 + below(below(2) ? 8 : 2000); k > 0; k--) copies.push(stretch);
        page = Buffer.concat([page.subarray(0, at)].concat(copies, [page.subarray(at)]));
        break;
      }
      case 5:
        page = Buffer.concat([page.subarray(0, at), Buffer.alloc(below(4096), '\n\r"> a'[below(6)]), page.subarray(at)]);
        break;
      case 6: { // many parameters whose values never close
        const open = Buffer.from('<PARAM NAME=Dreta' + below(7) + ' VALUE="' + 'a'.repeat(below(40)) + '\r\n', 'latin1');
        const copies = [];
        for (let k = 1 + (below(4) ? below(50) : below(20000)); k > 0; k--) copies.push(open);
        page = Buffer.concat([page.subarray(0, at)].concat(copies, [page.subarray(at)]));
        break;
      }
      default: { // a stretch moved elsewhere
        const stretch = Buffer.from(page.subarray(at, at + below(300)));
        const rest = Buffer.concat([page.subarray(0, at), page.subarray(at + stretch.length)]);
        const to = below(rest.length + 1);
        page = Buffer.concat([rest.subarray(0, to), stretch, rest.subarray(to)]);
      }
    }
  }
  return page;
}

test('mutated sheets: a result in Catalan, in time and memory bounded by their size', function () {
  const seeds = [];
  for (const folder of [FIXTURES, path.join(FIXTURES, 'edge-pages')]) {
    for (const name of fs.readdirSync(folder).filter(function (n) { return n.endsWith('.htm'); }).sort()) {
      seeds.push(fs.readFileSync(path.join(folder, name)));
    }
  }
  assert.ok(seeds.length >= 10, 'fixtures found in ' + FIXTURES);
  const below = random(20261220);
  const heapAtStart = process.memoryUsage().heapUsed;
  let played = 0;
  for (let round = 0; round < ROUNDS; round++) {
    const page = mutated(seeds[below(seeds.length)], below);
    const where = 'round ' + round + ', ' + page.length + ' bytes';
    const start = process.cpuUsage();
    const r = SheetReader.read(page);
    const spent = process.cpuUsage(start);
    const ms = (spent.user + spent.system) / 1000;
    assert.ok(ms <= ALLOWED_MS + ALLOWED_MS_PER_BYTE * page.length, where + ': ' + ms + ' ms');
    assert.ok(r.fatal || r.sheet !== null, where);
    if (!r.fatal) played++;
    for (const problem of r.problems) {
      assert.ok(typeof problem === 'string' && problem.length > 0, where);
      assert.ok(!problem.includes('error inesperat'), where + ': ' + problem);
      // The sheet's own words may appear inside «» or after a colon; ours around them.
      const ours = problem.replace(/«[^»]*»/g, '').replace(/\(Paraules\d+\)/g, '');
      assert.ok(!NOT_CATALAN.test(ours), where + ': ' + problem);
    }
    if (round % 500 === 0) {
      assert.ok(process.memoryUsage().heapUsed - heapAtStart < ALLOWED_HEAP_GROWTH, where + ': heap');
    }
  }
  assert.ok(played > ROUNDS / 20, 'only ' + played + ' of ' + ROUNDS + ' played');
});
