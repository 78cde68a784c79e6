'use strict';
// The page the build ships (FITXES_PLAYER_PAGE) against the sources: one classic script made of
// the scripts index.html names, in its order and unchanged, and the same page around it.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const SOURCE = path.resolve(__dirname, '..', '..');
const SHIPPED = process.env.FITXES_PLAYER_PAGE;

function shipped(name) {
  if (!SHIPPED) throw new Error('FITXES_PLAYER_PAGE is not set: it must name the page the build makes (build/player-shipped).');
  return fs.readFileSync(path.join(SHIPPED, name), 'utf8');
}

const sourcePage = fs.readFileSync(path.join(SOURCE, 'index.html'), 'utf8');
const TAG = /<script src="([^"]+)"><\/script>/g;
const sources = Array.from(sourcePage.matchAll(TAG), function (m) { return m[1]; });

test('the source page names its scripts one by one, each a file of js/', function () {
  assert.ok(sources.length > 1);
  assert.strictEqual((sourcePage.match(/<script/g) || []).length, sources.length);
  for (const name of sources) assert.ok(fs.existsSync(path.join(SOURCE, name)), name);
});

test('the shipped script holds every source script, in the page\'s order, unchanged', function () {
  const bundle = shipped('js/fitxes.js');
  const pieces = bundle.split(/^;\/\/ (js\/[^\n]+)\n/m);
  const names = pieces.filter(function (p, i) { return i % 2 === 1; });
  assert.deepStrictEqual(names, sources);
  names.forEach(function (name, i) {
    let code = fs.readFileSync(path.join(SOURCE, name), 'utf8');
    if (!code.endsWith('\n')) code += '\n';
    assert.strictEqual(pieces[2 * i + 2], code, name + ' as it is in player/');
  });
  assert.match(pieces[0], /^\/\/[^\n]*\n$/, 'one line of comment before the first script');
});

test('the shipped page is the source page with one script where the first stood', function () {
  let first = true;
  const expected = sourcePage.replace(/[ \t]*<script src="[^"]+"><\/script>([ \t]*\r?\n)?/g, function (tag, end) {
    if (!first) return '';
    first = false;
    return '<script src="js/fitxes.js"></script>' + (end || '');
  });
  assert.strictEqual(shipped('index.html'), expected);
  assert.strictEqual(shipped('css/player.css'), fs.readFileSync(path.join(SOURCE, 'css', 'player.css'), 'utf8'));
});
