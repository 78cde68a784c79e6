'use strict';
const test = require('node:test');
const assert = require('node:assert');
const MediaPaths = require('../../js/media-paths.js');

const SHEET = 'http://127.0.0.1:8080/fitxes/tema1/animals.html';

const URLS = [
  ['sons/gat.au', 'http://127.0.0.1:8080/fitxes/tema1/sons/gat.au'],
  ['sons\\gat.au', 'http://127.0.0.1:8080/fitxes/tema1/sons/gat.au'],
  ['.\\sons\\gat.au', 'http://127.0.0.1:8080/fitxes/tema1/sons/gat.au'],
  ['..\\sons\\gat.au', 'http://127.0.0.1:8080/fitxes/sons/gat.au'],
  ['IMATGES/Vaca.PNG', 'http://127.0.0.1:8080/fitxes/tema1/IMATGES/Vaca.PNG'],
  // names are names, not address syntax
  ['imatges\\gat 1.gif', 'http://127.0.0.1:8080/fitxes/tema1/imatges/gat%201.gif'],
  ['gat#1.png', 'http://127.0.0.1:8080/fitxes/tema1/gat%231.png'],
  ['que?.au', 'http://127.0.0.1:8080/fitxes/tema1/que%3F.au'],
  ['100%.au', 'http://127.0.0.1:8080/fitxes/tema1/100%25.au'],
  ['caçar/lleó.au', 'http://127.0.0.1:8080/fitxes/tema1/ca%C3%A7ar/lle%C3%B3.au'],
  ['javascript:alert(1)', 'http://127.0.0.1:8080/fitxes/tema1/javascript%3Aalert(1)'],
  // paths of the teacher's machine: the base name next to the sheet
  ['C:\\Fitxes\\Sons\\gat.au', 'http://127.0.0.1:8080/fitxes/tema1/gat.au'],
  ['c:/fitxes/gat.au', 'http://127.0.0.1:8080/fitxes/tema1/gat.au'],
  ['\\\\servidor\\sons\\gat.au', 'http://127.0.0.1:8080/fitxes/tema1/gat.au'],
  ['/home/anna/sons/gat.au', 'http://127.0.0.1:8080/fitxes/tema1/gat.au'],
  // an address typed in full stays as typed on the sheet's own site, and is refused elsewhere
  ['http://127.0.0.1:8080/sons/gat.au', 'http://127.0.0.1:8080/sons/gat.au'],
  ['HTTP://127.0.0.1:8080/sons/Gat.au', 'http://127.0.0.1:8080/sons/Gat.au'],
  ['https://example.org/sons/gat.au', ''],
  ['http://127.0.0.1:8081/sons/gat.au', ''],
  ['https://127.0.0.1:8080/sons/gat.au', ''],
  ['http://user@127.0.0.1:8080.example.org/gat.au', ''],
  ['', ''],
  ['   ', ''],
];

for (const [p, url] of URLS) {
  test('urlFor: paths resolved against the sheet\'s address: ' + JSON.stringify(p), function () {
    assert.strictEqual(MediaPaths.urlFor(p, SHEET), url, p);
  });
}

test('urlFor: a sheet on the disc, and an address that is none', function () {
  assert.strictEqual(MediaPaths.urlFor('sons\\gat.au', 'file:///home/anna/fitxes/animals.html'),
    'file:///home/anna/fitxes/sons/gat.au');
  assert.strictEqual(MediaPaths.urlFor('sons/gat.au', 'no és una adreça'), '');
});

const FILES = [
  { path: 'tema1/animals.html' },
  { path: 'tema1/sons/gat.au' },
  { path: 'tema1/sons/Gos.AU' },
  { path: 'tema2/sons/gat.au' },
  { path: 'sons/gat.au' },
  { path: 'altres/Imatges/Vaca.png' },
  { path: 'tema1/imatges/vaca.png' },
  { path: 'arxiu/vell/fi.au' },
];

const FINDS = [
  // [why, path, sheetDir, expected path or null]
  ['exact, against the sheet\'s folder', 'sons/gat.au', 'tema1', 'tema1/sons/gat.au'],
  ['exact, with "\\"', 'sons\\gat.au', 'tema2', 'tema2/sons/gat.au'],
  ['exact, at the top', 'sons/gat.au', '', 'sons/gat.au'],
  ['exact, climbing with ".."', '..\\sons\\gat.au', 'tema2', 'sons/gat.au'],
  ['case differs: the tail', 'SONS/gos.au', 'tema1', 'tema1/sons/Gos.AU'],
  ['longest tail wins over a nearer shorter one', 'ALTRES/imatges/vaca.png', 'tema1', 'altres/Imatges/Vaca.png'],
  ['equal tails ignoring case: the folder nearest the sheet', 'Imatges/VACA.PNG', 'tema1', 'tema1/imatges/vaca.png'],
  ['absolute Windows path: its tail', 'C:\\Fitxes\\tema2\\sons\\gat.au', '', 'tema2/sons/gat.au'],
  ['absolute Unix path: its tail', '/home/anna/tema1/sons/gat.au', '', 'tema1/sons/gat.au'],
  ['equal tails of a Windows path: the folder nearest the sheet', 'D:\\x\\sons\\gat.au', 'tema2', 'tema2/sons/gat.au'],
  ['base name only', 'C:\\Documents and Settings\\fi.au', 'tema1', 'arxiu/vell/fi.au'],
  ['nothing fits', 'sons/gall.au', 'tema1', null],
  ['empty path', '', 'tema1', null],
];

for (const [why, p, dir, expected] of FINDS) {
  test('findFile: exact path, then the longest tail ignoring case, then the base name: ' + why, function () {
    const found = MediaPaths.findFile(p, FILES, dir);
    assert.strictEqual(found ? found.path : null, expected, why);
  });
}

test('findFile: the entry itself comes back; no files, no file', function () {
  const entry = { path: 'a/b.au', file: { name: 'b.au' } };
  assert.strictEqual(MediaPaths.findFile('b.au', [entry], 'a'), entry, 'the entry itself comes back');
  assert.strictEqual(MediaPaths.findFile('b.au', [], ''), null);
});
