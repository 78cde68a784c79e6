'use strict';
// What the export tests share: the installed program with the player it ships, both taken
// from one prefix so that the program and the editor build on the same player files, the
// program run on a sheet in a folder of its own, and a zip read back entry by entry.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { spawnSync } = require('node:child_process');

// { program, playerDir } under FITXES_INSTALLED_PREFIX, which CTest sets to its install tree.
function installed() {
  const prefix = process.env.FITXES_INSTALLED_PREFIX && path.resolve(process.env.FITXES_INSTALLED_PREFIX);
  if (!prefix) throw new Error('FITXES_INSTALLED_PREFIX is not set: it must name a prefix where "cmake --install" put the program (CTest sets it).');
  const program = path.join(prefix, 'bin', 'fitxes');
  const playerDir = path.join(prefix, 'share', 'fitxes', 'player');
  if (!fs.existsSync(program)) throw new Error('no installed program at ' + program + ': run the install.tree test first (CTest does).');
  if (!fs.existsSync(path.join(playerDir, 'index.html'))) throw new Error('no installed player at ' + playerDir + '.');
  return { program: program, playerDir: playerDir };
}

// Every file of the player's folder as text, by its path there, as the editor carries them.
function playerFiles(playerDir) {
  const files = {};
  const walk = function (folder) {
    for (const entry of fs.readdirSync(path.join(playerDir, folder), { withFileTypes: true })) {
      const relative = folder ? folder + '/' + entry.name : entry.name;
      if (entry.isDirectory()) walk(relative);
      else files[relative] = fs.readFileSync(path.join(playerDir, relative), 'utf8');
    }
  };
  walk('');
  return files;
}

// A fresh folder holding the sheet under name and each file of files ({ relative path: bytes }).
function sheetFolder(name, bytes, files) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-editorshare-'));
  fs.writeFileSync(path.join(folder, name), bytes);
  for (const [relative, content] of Object.entries(files || {})) {
    fs.mkdirSync(path.dirname(path.join(folder, relative)), { recursive: true });
    fs.writeFileSync(path.join(folder, relative), content);
  }
  return folder;
}

// The program's export: { status, output (its bytes, or null), errors (stderr lines) }.
function runExport(program, folder, args, outputName) {
  const output = path.join(folder, outputName);
  const run = spawnSync(program, args.map(function (a) { return a === '@OUT' ? output : a; }),
                        { cwd: folder, encoding: 'utf8', env: Object.assign({}, process.env, { QT_QPA_PLATFORM: 'offscreen' }) });
  if (run.error) throw new Error('the program did not run: ' + run.error.message);
  return {
    status: run.status,
    output: fs.existsSync(output) ? new Uint8Array(fs.readFileSync(output)) : null,
    errors: run.stderr.split('\n').filter(function (line) { return line !== ''; }),
  };
}

// [{ name, method, bytes }] of a zip, from its central directory, each entry inflated and its
// CRC-32 checked against node's own.
function zipEntries(zip) {
  const buffer = Buffer.from(zip.buffer, zip.byteOffset, zip.byteLength);
  const end = buffer.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  if (end < 0) throw new Error('no end of central directory');
  const count = buffer.readUInt16LE(end + 10);
  let at = buffer.readUInt32LE(end + 16);
  const entries = [];
  for (let i = 0; i < count; i++) {
    if (buffer.readUInt32LE(at) !== 0x02014b50) throw new Error('broken central directory at ' + at);
    const method = buffer.readUInt16LE(at + 10);
    const crc = buffer.readUInt32LE(at + 16);
    const packedSize = buffer.readUInt32LE(at + 20);
    const size = buffer.readUInt32LE(at + 24);
    const nameLength = buffer.readUInt16LE(at + 28);
    const local = buffer.readUInt32LE(at + 42);
    const name = buffer.toString('latin1', at + 46, at + 46 + nameLength);
    at += 46 + nameLength + buffer.readUInt16LE(at + 30) + buffer.readUInt16LE(at + 32);
    if (buffer.readUInt32LE(local) !== 0x04034b50) throw new Error('no local header for ' + name);
    const dataAt = local + 30 + buffer.readUInt16LE(local + 26) + buffer.readUInt16LE(local + 28);
    const packed = buffer.subarray(dataAt, dataAt + packedSize);
    const bytes = method === 0 ? packed : method === 8 ? zlib.inflateRawSync(packed) : null;
    if (!bytes) throw new Error(name + ': compression method ' + method);
    if (bytes.length !== size) throw new Error(name + ': ' + bytes.length + ' bytes, the directory says ' + size);
    if (zlib.crc32(bytes) !== crc) throw new Error(name + ': CRC-32 does not match');
    entries.push({ name: name, method: method, bytes: new Uint8Array(bytes) });
  }
  return entries;
}

// The first byte where two byte strings part, with some text around it on each side, or null.
function firstDifference(want, got) {
  const n = Math.min(want.length, got.length);
  let i = 0;
  while (i < n && want[i] === got[i]) i++;
  if (i === n && want.length === got.length) return null;
  const around = function (b) { return JSON.stringify(Buffer.from(b.subarray(Math.max(0, i - 60), i + 60)).toString('latin1')); };
  return 'byte ' + i + ' of ' + want.length + '/' + got.length + ': program ' + around(want) + '\n editor ' + around(got);
}

module.exports = { installed, playerFiles, sheetFolder, runExport, zipEntries, firstDifference };
