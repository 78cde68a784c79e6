'use strict';
const test = require('node:test');
const assert = require('node:assert');
const SheetSource = require('../../js/sheet-source.js');

function at(search) {
  return { search: search, protocol: 'http:', href: 'http://127.0.0.1:8080/player/index.html?x',
           origin: 'http://127.0.0.1:8080' };
}

// [?fitxa= as linked, the address asked of the server, the name the student sees]
const ADDRESSES = [
  ['?fitxa=../100%25.htm', 'http://127.0.0.1:8080/100%25.htm', '100%.htm'],
  ['?fitxa=../100%.htm', 'http://127.0.0.1:8080/100%25.htm', '100%.htm'],
  ['?fitxa=../50%25%20i%20100%.htm', 'http://127.0.0.1:8080/50%25%20i%20100%25.htm', '50% i 100%.htm'],
  ['?fitxa=../lle%C3%B3.htm', 'http://127.0.0.1:8080/lle%C3%B3.htm', 'lleó.htm'],
  ['?fitxa=../fitxes/tema%201.html', 'http://127.0.0.1:8080/fitxes/tema%201.html', 'tema 1.html'],
  ['?fitxa=%ZZ.htm', 'http://127.0.0.1:8080/player/%25ZZ.htm', '%ZZ.htm'],
];

for (const [search, url, name] of ADDRESSES) {
  test('a sheet linked as ' + search + ' is asked for as ' + url + ' and named ' + name, function () {
    const address = SheetSource.addressFromQuery(at(search));
    assert.deepStrictEqual(address, { url: url });
    assert.strictEqual(SheetSource.nameOf(address.url), name);
  });
}

// Escapes that spell no character stay as written; the rest is decoded; nothing throws.
const NAMES = [
  ['100%.htm', '100%.htm'],
  ['%', '%'],
  ['%%41', '%A'],
  ['lle%C3%B3%', 'lleó%'],
  ['%C3%28.htm', '%C3(.htm'],
  ['%E2%82%AC%C3.htm', '€%C3.htm'],
  ['%ED%A0%80.au', '%ED%A0%80.au'],
  ['http://h/a/b%2Fc.htm?fitxa=x#y', 'http://h/a/b/c.htm?fitxa=x#y'],
];

for (const [text, shown] of NAMES) {
  test('decodeName(' + JSON.stringify(text) + ') is ' + JSON.stringify(shown), function () {
    assert.strictEqual(SheetSource.decodeName(text), shown);
  });
}

test('nameOf drops the query and the fragment', function () {
  assert.strictEqual(SheetSource.nameOf('http://h/fitxes/100%25.htm?v=2#inici'), '100%.htm');
});
