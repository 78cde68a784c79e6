'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const declare = require('../../js/declare.js');

const JS = path.join(__dirname, '..', '..', 'js');

// A page's global object with declare.js run in it, as the first classic script.
function page() {
  const shown = [];
  const context = vm.createContext({ document: null });
  vm.runInContext(fs.readFileSync(path.join(JS, 'declare.js'), 'utf8'), context);
  context.Fitxes.ErrorScreen = { show: function (text) { shown.push(text); } };
  return { context: context, shown: shown };
}

function run(p, code) {
  vm.runInContext(code, p.context);
}

for (const [name, file] of [['SheetReader', 'format/sheet-reader.js'], ['Win1252', 'format/win1252.js'],
  ['AuDecoder', 'au-decoder.js'], ['HiddenTextView', 'hidden-text-view.js'], ['App', 'app.js']]) {
  test('under node, ' + name + ' is required from ' + file, function () {
    assert.strictEqual(declare.pathOf(name), path.join(JS, file));
  });
}

test('in the page, a script is handed what it needs and joins the namespace', function () {
  const p = page();
  run(p, fs.readFileSync(path.join(JS, 'format', 'entities.js'), 'utf8'));
  run(p, fs.readFileSync(path.join(JS, 'format', 'hidden-text.js'), 'utf8'));
  run(p, "Fitxes.declare(this, 'Probe', ['HiddenText', 'Entities'], function (root, needs) {" +
    "  return { keys: Object.keys(needs).join(), decoded: needs.Entities.decode('&amp;') }; });");
  assert.strictEqual(p.context.Fitxes.Probe.keys, 'HiddenText,Entities');
  assert.strictEqual(p.context.Fitxes.Probe.decoded, '&');
  assert.deepStrictEqual(p.shown, []);
});

test('in the page, a missing piece is named once, and not again for what needed the script it stopped', function () {
  const p = page();
  let made = 0;
  p.context.count = function () { made++; return {}; };
  run(p, "Fitxes.declare(this, 'Reader', ['Entities', 'Win1252'], count);");
  run(p, "Fitxes.declare(this, 'View', ['Reader'], count);");
  run(p, "Fitxes.declare(this, 'App', ['View', 'Reader'], count);");
  assert.strictEqual(made, 0, 'no factory runs without its pieces');
  assert.deepStrictEqual(Object.keys(p.context.Fitxes).sort(), ['ErrorScreen', 'declare']);
  assert.deepStrictEqual(p.shown, ['El reproductor està incomplet: hi falten peces (Entities, Win1252). ' +
    'Copia la carpeta del reproductor sencera.']);
});

test('in the page, a script whose factory throws stops the scripts that need it, and the error goes on', function () {
  const p = page();
  assert.throws(function () {
    run(p, "Fitxes.declare(this, 'Broken', [], function () { throw new Error('trencat'); });");
  }, /trencat/);
  run(p, "Fitxes.declare(this, 'After', ['Broken'], function () { return {}; });");
  assert.strictEqual(p.context.Fitxes.After, undefined);
  assert.deepStrictEqual(p.shown, [], 'the error screen reports the error itself');
});
