'use strict';
// Sheets opened as the program opens them to change them: each golden sheet the program wrote
// comes back as the record that writes it again byte for byte (a relation with its own orders),
// an older sheet as the program keeps it, and a page that is not a sheet refused in plain words.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const SheetRecord = require('../../js/sheet-record.js');
const SheetMaking = require('../../js/sheet-making.js');
const SheetWriter = require('../../../player/js/format/sheet-writer.js');

const FIXTURES = path.resolve(__dirname, '..', '..', '..', 'tests', 'fixtures');
const WRITERS = { relacions: 'relationSheet', test: 'testSheet', text: 'hiddenTextSheet' };

function open(name) {
  return SheetRecord.open(new Uint8Array(fs.readFileSync(path.join(FIXTURES, name))), name);
}

// The bytes of the record as "Crear Fitxa" hands it to the writer, orders as given.
function written(opened, orders) {
  const record = Object.assign({}, opened.record, orders || {});
  return Buffer.from(SheetWriter[WRITERS[opened.kind]](SheetMaking.writtenRecord(opened.kind, record)));
}

function ordersOf(name) {
  const text = fs.readFileSync(path.join(FIXTURES, name), 'latin1');
  const read = function (base) {
    return [...text.matchAll(new RegExp(base + '\\d VALUE=(\\d)', 'g'))].map(function (m) { return Number(m[1]); });
  };
  return { EsquerraAleatori: read('EsquerraAleatori'), DretaAleatori: read('DretaAleatori') };
}

for (const name of ['relations-two-pairs.htm', 'relations-road-two-text-pairs.htm', 'relations-road-edited.htm',
  'test-escapes.htm', 'test-road-one-question.htm', 'test-road-edited.htm', 'hiddentext-road.htm',
  'hiddentext-road-edited.htm']) {
  test('opened and written again unchanged: ' + name, function () {
    const opened = open(name);
    assert.equal(opened.error, undefined);
    assert.deepEqual(opened.warnings, []);
    assert.deepEqual(written(opened, opened.kind === 'relacions' ? ordersOf(name) : null),
      fs.readFileSync(path.join(FIXTURES, name)));
  });
}

// An older sheet: what the program keeps of it, and what it says.
const OLDER = [
  ['older-relations-raw-quotes.htm', 'relacions', function (r) { return [r.TitolFitxa, r.Dreta[1]]; },
    ['Gats & "gossos"', 'borda & "mossega">'], []],
  ['older-hiddentext.htm', 'text', function (r) { return [r.Paraules, r.Punters]; },
    [['Hola', 'gat', 'anar'], [9, 22, 34]], ['La paraula «gos» no apareix al text i s\'ha tret.']],
];
for (const [name, kind, fields, expected, warnings] of OLDER) {
  test('an older sheet opened as the program opens it: ' + name, function () {
    const opened = open(name);
    assert.equal(opened.kind, kind);
    assert.deepEqual(fields(opened.record), expected);
    assert.deepEqual(opened.warnings, warnings);
  });
}

const REFUSED = [
  ['a page with no applet', '<html><body><p>Hola</p></body></html>',
    /^El fitxer «fitxa\.htm» no es pot fer servir\.\nAquesta pàgina no és una fitxa\. Una fitxa és la pàgina que desa aquest programa amb un exercici de relacions, un test o un text ocult\.$/],
  ['an applet of another kind', '<html><body><h1><center><b>T</b></center></h1><applet code="Rellotge.class"><param name=A value=1></applet></body></html>',
    /^El fitxer «fitxa\.htm» no es pot fer servir\.\nAquesta pàgina no és una fitxa\./],
  ['a one-file page whose sheet cannot be read', '<html><body><script type="application/json" id="' +
    require('../../../player/js/bundle-source.js').ELEMENT_ID + '">{"no": </script></body></html>',
  /^La pàgina «fitxa\.htm» està malmesa: no se'n pot llegir la fitxa\. Torna-la a exportar des del programa\.$/],
  ['a right answer beyond the answers', fs.readFileSync(path.join(FIXTURES, 'test-road-one-question.htm'), 'latin1')
    .replace('RespostaBona1 VALUE="A"', 'RespostaBona1 VALUE="D"'),
  /^No es pot obrir la fitxa «fitxa\.htm»\. La resposta bona de la pregunta 1 és «D», però només hi ha 3 respostes\.$/],
  ['a kind out of range', fs.readFileSync(path.join(FIXTURES, 'relations-two-pairs.htm'), 'latin1')
    .replace('ContingutDreta VALUE=2', 'ContingutDreta VALUE=7').replace('ContingutDreta VALUE=1', 'ContingutDreta VALUE=7'),
  /El tipus de la columna dreta \(ContingutDreta\) ha de ser 1, 2 o 3, i és 7\.$/],
];
for (const [name, page, reason] of REFUSED) {
  test('refused: ' + name, function () {
    const opened = SheetRecord.open(new Uint8Array(Buffer.from(page, 'latin1')), 'fitxa.htm');
    assert.match(opened.error || '', reason);
  });
}
