'use strict';
// Seeded random records of the three kinds through SheetWriter and through the desktop's
// writers (the tool in FITXES_WRITE_SHEET_RECORDS): the same bytes, or the same refusal. A
// difference names its record's seed, the first byte that differs and the record.
// FITXES_FUZZ_ROUNDS sets the number of records; FITXES_WRITER_SEED starts elsewhere.
const test = require('node:test');
const assert = require('node:assert');
const childProcess = require('child_process');
const fs = require('fs');
const SheetWriter = require('../../js/format/sheet-writer.js');

const TOOL = process.env.FITXES_WRITE_SHEET_RECORDS;
const ROUNDS = Number(process.env.FITXES_FUZZ_ROUNDS) || 3000;
const FIRST_SEED = Number(process.env.FITXES_WRITER_SEED) || 1;
const BATCH = 250;
const MiB = 1024 * 1024;

function random(seed) {
  let x = (seed * 2654435761) >>> 0 || 1;
  const next = function () {
    x ^= x << 13; x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5; x >>>= 0;
    return x;
  };
  const below = function (n) { return n > 0 ? next() % n : 0; };
  return {
    below: below,
    between: function (low, high) { return low + below(high - low + 1); },
    pick: function (list) { return list[below(list.length)]; },
    chance: function (n) { return below(n) === 0; },
  };
}

// Pieces that have given encoders trouble: markup and references, line breaks of every sort,
// controls, the code page's own high characters and everything beyond it.
const PIECES = ['gat', 'El gos', ' ', 'à ç', 'l·l', 'Ŀ', '"', '&', '<', '>', '">', '&amp;', '&#65;', '&#',
  '~', '\r\n', '\r', '\n', '\t', '\0', '\u0080', '\u0081', '\u009f', '\u00a0', 'ÿ', '€', '‘’', '™', 'Ÿ',
  'Œ', 'ſ', '\u02dc', '\u2028', '\u2029', '\ufeff', '\ufffd', '\uffff', 'Ω', '中文', 'e\u0301',
  '\u0300', '\ud83d\ude00', '\udbff\udfff', '\ud800', '\udc00', '\udc00\ud800', '\\dir\\', '<PARAM'];
const LETTERS = ['A', 'B', 'C', 'D', 'E'];

function text(r, maxPieces) {
  const parts = [];
  for (let n = r.below(maxPieces + 1); n > 0; n--) parts.push(r.pick(PIECES));
  return parts.join('');
}

function texts(r, count, maxPieces) {
  const list = [];
  for (let i = 0; i < count; i++) list.push(text(r, maxPieces));
  return list;
}

// Mostly in range, now and then a count the writers refuse.
function count(r, low, high, wrong) {
  return r.chance(12) ? r.pick(wrong) : r.between(low, high);
}

function kind(r) {
  return r.chance(25) ? r.pick([0, 4, -1, 300]) : r.between(1, 3);
}

function order(r, n) {
  if (r.chance(10)) return Array.from({ length: r.below(8) }, function () { return r.between(-3, 9); });
  const values = Array.from({ length: n }, function (_, i) { return i + 1; });
  for (let i = n - 1; i > 0; i--) {
    const j = r.below(i + 1);
    const t = values[i]; values[i] = values[j]; values[j] = t;
  }
  return values;
}

// Slots 1 to n, at times fewer (the rest empty) or more (left from a bigger sheet).
function slotCount(r, n, most) {
  if (r.chance(8)) return r.below(most + 1);
  return n;
}

function sounds(record, r) {
  record.SoCorrecte = text(r, 3);
  record.SoIncorrecte = text(r, 3);
  record.SoFi = text(r, 3);
}

function relationRecord(r) {
  const pairs = count(r, 2, 6, [0, 1, 7, 2.5, -2, 1e20, 6.000000000000001]);
  const n = Math.max(0, Math.min(6, Math.trunc(pairs) || 0));
  const record = { kind: 'relacions', TitolFitxa: text(r, 8), NumBotons: pairs,
    ContingutEsquerra: kind(r), ContingutDreta: kind(r) };
  sounds(record, r);
  record.EsquerraAleatori = order(r, n);
  record.DretaAleatori = order(r, n);
  record.Esquerra = texts(r, slotCount(r, n, 6), 12);
  record.Dreta = texts(r, slotCount(r, n, 6), 12);
  return record;
}

function testRecord(r) {
  const questions = count(r, 1, 20, [0, 21, 1.5, -1, 1e-5, 1e300]);
  const n = Math.max(0, Math.min(20, Math.trunc(questions) || 0));
  const record = { kind: 'test', TitolFitxa: text(r, 8), NumPreguntes: r.chance(4) ? r.pick([1, 20]) : questions,
    NumRespostes: count(r, 3, 5, [0, 2, 6, -5, 32767]) };
  const q = Math.max(0, Math.min(20, Math.trunc(record.NumPreguntes) || 0)) || n;
  sounds(record, r);
  record.FormatPreguntes = Array.from({ length: r.chance(8) ? 20 : q }, function () { return r.between(1, 3); });
  record.FormatRespostes = Array.from({ length: r.chance(8) ? 20 : q }, function () { return r.between(1, 3); });
  if (r.chance(8)) r.pick([record.FormatPreguntes, record.FormatRespostes])[r.below(q + 1)] = kind(r);
  record.ContingutPreguntes = texts(r, slotCount(r, q, 20), 10);
  record.FitxersPreguntes = texts(r, slotCount(r, q, 20), 3);
  for (const letter of LETTERS) record['ContingutRespostes' + letter] = texts(r, slotCount(r, q, 20), 6);
  record.RespostaBona = Array.from({ length: slotCount(r, q, 20) }, function () {
    return r.chance(10) ? text(r, 2) : r.pick(LETTERS);
  });
  return record;
}

function breaksOf(s) {
  return SheetWriter.countLineBreaks(s);
}

function hiddenTextRecord(r, long) {
  let body = text(r, r.chance(3) ? 400 : 60);
  if (long) {
    // Several MiB: a Catalan text with line breaks of every sort and the odd piece beyond the
    // code page, so that offsets run far past 32,767.
    const line = 'La gossa és al jardí i el gat menja peix: "ja" & <prou>.';
    const parts = [];
    let length = 0;
    const wanted = r.between(1, 4) * MiB;
    while (length < wanted) {
      const piece = r.chance(6) ? r.pick(PIECES) : line + r.pick(['\r\n', '\n', '\r', ' ']);
      parts.push(piece);
      length += piece.length;
    }
    body = parts.join('');
  }
  const words = r.chance(20) ? 101 : r.below(r.chance(4) ? 101 : 8);
  const record = { kind: 'text', TitolFitxa: text(r, 8), Textes: body, Paraules: [], Punters: [] };
  sounds(record, r);
  for (let i = 0; i < words; i++) {
    const at = r.chance(6) ? r.pick([0, 32767, 32768, 65535, 65536, 70001, 2147483647, 2147483648, 1e12, body.length, body.length + 1])
      : r.below(body.length + 1);
    record.Punters.push(r.chance(60) ? -1 : at);
    record.Paraules.push(r.chance(3) ? body.substr(Math.min(at, body.length), r.between(1, 12)) : text(r, 4));
  }
  if (r.chance(10)) record.SeguentParaula = r.pick([0, 1, words + 1, 102, -7]);
  const breaks = breaksOf(body);
  record.NumSalts = r.chance(4) ? r.pick([0, -1, breaks + 3, Math.max(0, breaks - 2), 100000]) : breaks;
  return record;
}

function recordOf(seed) {
  const r = random(seed);
  if (seed % 997 === 0) return hiddenTextRecord(r, true);
  switch (r.below(3)) {
    case 0: return relationRecord(r);
    case 1: return testRecord(r);
    default: return hiddenTextRecord(r, false);
  }
}

const WRITERS = { relacions: SheetWriter.relationSheet, test: SheetWriter.testSheet, text: SheetWriter.hiddenTextSheet };

function ours(record) {
  try {
    return { bytes: Buffer.from(WRITERS[record.kind](record)) };
  } catch (error) {
    return { refused: error.message };
  }
}

function shown(record) {
  const json = JSON.stringify(record);
  return json.length > 4000 ? json.slice(0, 4000) + '… (' + json.length + ' characters)' : json;
}

function compare(seed, record, desktop) {
  const mine = ours(record);
  const where = 'record of seed ' + seed + ': ' + shown(record);
  if (desktop.refused !== undefined) {
    assert.strictEqual(mine.refused, desktop.refused, where);
    return;
  }
  assert.ok(desktop.bytes !== undefined, 'the tool: ' + JSON.stringify(desktop));
  assert.strictEqual(mine.refused, undefined, where);
  const theirs = Buffer.from(desktop.bytes, 'base64');
  if (Buffer.compare(mine.bytes, theirs) === 0) return;
  let at = 0;
  while (at < mine.bytes.length && at < theirs.length && mine.bytes[at] === theirs[at]) at++;
  const around = function (b) { return JSON.stringify(b.subarray(Math.max(0, at - 40), at + 40).toString('latin1')); };
  assert.fail('first difference at byte ' + at + ' of ' + theirs.length + ' (ours ' + mine.bytes.length + ')\n' +
    '  desktop: ' + around(theirs) + '\n  ours:    ' + around(mine.bytes) + '\n' + where);
}

// Every character beyond ASCII as its \u escape: Qt's JSON parser drops a raw U+FEFF at the
// start of a string.
function asciiJson(value) {
  return JSON.stringify(value).replace(/[\u007f-\uffff]/g, function (c) {
    return '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0');
  });
}

function desktopSheets(records) {
  const input = records.map(asciiJson).join('\n') + '\n';
  // The pages are written and read back; in memory, the disk's syncs cost no time.
  const env = Object.assign({}, process.env, fs.existsSync('/dev/shm') ? { TMPDIR: '/dev/shm' } : {});
  const out = childProcess.execFileSync(TOOL, [], { input: input, maxBuffer: 1 << 30, env: env });
  const lines = out.toString('utf8').split('\n').filter(function (l) { return l.length > 0; });
  assert.strictEqual(lines.length, records.length, 'one answer a record');
  return lines.map(function (l) { return JSON.parse(l); });
}

test('the desktop writers\' tool is given', function () {
  assert.ok(TOOL, 'FITXES_WRITE_SHEET_RECORDS names no tool: run under CTest, or set it to ' +
    'build/tests/conformance/write_sheet_records');
});

for (let first = FIRST_SEED; first < FIRST_SEED + ROUNDS; first += BATCH) {
  const last = Math.min(first + BATCH, FIRST_SEED + ROUNDS) - 1;
  test('records of seeds ' + first + ' to ' + last + ' written as the desktop writes them', { skip: !TOOL && 'no tool' }, function () {
    const seeds = [];
    for (let seed = first; seed <= last; seed++) seeds.push(seed);
    const records = seeds.map(recordOf);
    const desktop = desktopSheets(records);
    records.forEach(function (record, i) { compare(seeds[i], record, desktop[i]); });
  });
}
