'use strict';
// The CRC-32 against published check values, and zips of stored and deflated entries read back
// by node's zlib and by unzip, each entry's CRC checked.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const crypto = require('node:crypto');
const { spawnSync } = require('node:child_process');
const Crc32 = require('../../js/crc32.js');
const ZipWriter = require('../../js/zip-writer.js');
const { zipEntries } = require('../support/installed.js');

const CRC_VECTORS = [
  { bytes: '', crc: 0x00000000 },
  { bytes: 'a', crc: 0xe8b7be43 },
  { bytes: '123456789', crc: 0xcbf43926 },
  { bytes: 'The quick brown fox jumps over the lazy dog', crc: 0x414fa339 },
  { bytes: '\u00ff'.repeat(32), crc: 0xff6cab0b },
];

for (const row of CRC_VECTORS) {
  test('CRC-32 of ' + JSON.stringify(row.bytes.slice(0, 12)) + ' is ' + row.crc.toString(16), function () {
    const bytes = Buffer.from(row.bytes, 'latin1');
    assert.equal(Crc32.of(bytes), row.crc);
    // Carried on over pieces, as over one run.
    const cut = bytes.length >> 1;
    assert.equal(Crc32.update(Crc32.of(bytes.subarray(0, cut)), bytes.subarray(cut)), row.crc);
  });
}

const TEXT = Buffer.from('<p>Fitxa</p>\n'.repeat(5000));
const NOISE = crypto.randomBytes(70000);

const ZIPS = [
  // Deflated where it makes the entry smaller; noise stays stored.
  { name: 'deflated', options: {}, methods: [8, 0, 0] },
  { name: 'stored', options: { deflate: false }, methods: [0, 0, 0] },
];

for (const row of ZIPS) {
  test('a zip of ' + row.name + ' entries reads back whole, CRCs right, through zlib and unzip -t', async function () {
    const entries = [{ name: 'imsmanifest.xml', bytes: TEXT }, { name: 'index.html', bytes: NOISE },
                     { name: 'buit.txt', bytes: new Uint8Array(0) }];
    const zip = await ZipWriter.zip(entries, row.options);
    const read = zipEntries(zip);
    assert.deepEqual(read.map(function (e) { return [e.name, e.method]; }),
                     entries.map(function (e, i) { return [e.name, row.methods[i]]; }));
    read.forEach(function (e, i) { assert.ok(Buffer.from(e.bytes).equals(Buffer.from(entries[i].bytes)), e.name); });
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-zip-'));
    try {
      fs.writeFileSync(path.join(folder, 'a.zip'), zip);
      const tested = spawnSync('unzip', ['-tq', path.join(folder, 'a.zip')], { encoding: 'utf8' });
      if (tested.error) throw new Error('unzip is not installed (scripts/setup installs it): ' + tested.error.message);
      assert.equal(tested.status, 0, tested.stdout + tested.stderr);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}

test('without CompressionStream every entry is stored', async function (t) {
  const saved = globalThis.CompressionStream;
  t.after(function () { globalThis.CompressionStream = saved; });
  globalThis.CompressionStream = undefined;
  assert.equal(ZipWriter.canDeflate(), false);
  const read = zipEntries(await ZipWriter.zip([{ name: 'index.html', bytes: TEXT }]));
  assert.deepEqual(read.map(function (e) { return e.method; }), [0]);
  assert.ok(Buffer.from(read[0].bytes).equals(TEXT));
});
