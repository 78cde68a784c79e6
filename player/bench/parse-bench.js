#!/usr/bin/env node
// Parsing a hidden-text sheet of 1 MiB of text and 100 hidden words, beside a plain Windows-1252
// decode of the same bytes. Goal: the parse takes at most 3 times the decode.
'use strict';
const path = require('path');
const v8 = require('v8');
const vm = require('vm');
const Win1252 = require(path.join(__dirname, '..', 'js', 'format', 'win1252.js'));
const SheetReader = require(path.join(__dirname, '..', 'js', 'format', 'sheet-reader.js'));

const TARGET_CHARS = 1 << 20; // of the text as held; the page gets a little longer
const WORDS = 100;
const RUNS = 20;
const WARM_UP = 5;
const QUOTED = 10; // in a thousand words

// One byte a character for the code page, as the writers do; the rest as references.
function encode(text) {
  const out = [];
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (c < 0x80 || (c >= 0xa0 && c <= 0xff)) out.push(c);
    else if (c === 0x20ac) out.push(0x80);
    else for (const r of '&#' + c + ';') out.push(r.charCodeAt(0));
  }
  return out;
}

function escapeMarkup(text) {
  return text.replace(/[&"<>]/g, function (c) {
    return { '&': '&amp;', '"': '&quot;', '<': '&lt;', '>': '&gt;' }[c];
  });
}

// A seeded generator, so every run times the same sheet.
function random(seed) {
  let x = seed >>> 0;
  return function (n) {
    x ^= x << 13; x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5; x >>>= 0;
    return x % n;
  };
}

// Catalan paragraphs typed with Enter (so marked CR ~), one word in a hundred quoted ("&quot;" on
// the page), and one in a thousand each with an "&", a euro sign or a character outside the code
// page (a reference); and 100 plain words to hide, spread evenly.
function buildText(targetChars) {
  const vocabulary = ('el gat menja peix la vaca fa mu al matí i l\'ocell canta sobre la branca ' +
    'quan plou els nens juguen a casa amb la pilota vermella que demà farà sol i vent ' +
    'a la plaça hi ha un arbre molt gran de fulles verdes però també és bonic a la tardor').split(' ');
  const plainWords = vocabulary.filter(function (w) { return /^[a-z]{3,}$/.test(w); });
  const next = random(20240601);
  const hidden = [];
  const spacing = Math.floor(targetChars / (WORDS + 1));
  const parts = [];
  let length = 0;
  const put = function (s) { parts.push(s); length += s.length; };
  while (length < targetChars) {
    const sentenceWords = 8 + next(12);
    for (let i = 0; i < sentenceWords; i++) {
      if (i) put(' ');
      if (hidden.length < WORDS && length >= spacing * (hidden.length + 1)) {
        const word = plainWords[next(plainWords.length)];
        hidden.push({ word: word, offset: length });
        put(word + ' ');
      }
      const w = vocabulary[next(vocabulary.length)];
      const extra = next(1000);
      if (extra < QUOTED) put('"' + w + '"');
      else if (extra === QUOTED) put('& ' + w);
      else if (extra === QUOTED + 1) put(w + ' 50 €');
      else if (extra === QUOTED + 2) put(w + ' 😀');
      else put(w);
    }
    put(next(5) === 0 ? '.\r~' : '. ');
  }
  return { text: parts.join(''), hidden: hidden };
}

// targetChars: the length of the text as held, 1 MiB unless given.
function buildSheet(targetChars) {
  const built = buildText(targetChars || TARGET_CHARS);
  const line = function (s) { return s + '\r\n'; };
  const pad = '                ';
  let page = line('<HTML>') + line('        <HEAD>') + line(pad + '<TITLE> Fitxa Text </TITLE>') +
    line('        </HEAD>') + line('') +
    line('        <H1><CENTER><B>     Text llarg    </B></CENTER></H1>') +
    line('        <HR SIZE=5>') +
    line('        <APPLET CODE="FText.class" height=629295.4 width=750>') +
    line(pad + '<PARAM NAME=NumParaules VALUE=' + built.hidden.length + '>') +
    line(pad + '<PARAM NAME=Textes VALUE="' + escapeMarkup(built.text) + '">') +
    line(pad + '<PARAM NAME=SoFi VALUE="sons/fi.au">') +
    line(pad + '<PARAM NAME=SoIncorrecte VALUE="sons/incorrecte.au">');
  built.hidden.forEach(function (h, i) {
    page += line(pad + '<PARAM NAME=Paraules' + (i + 1) + ' VALUE="' + h.word + '">');
    page += line(pad + '<PARAM NAME=Punters' + (i + 1) + ' VALUE=' + h.offset + '>');
  });
  page += line('        </APPLET>') + line('</HTML>');
  return { bytes: Uint8Array.from(encode(page)), hidden: built.hidden };
}

function median(xs) {
  const s = xs.slice().sort(function (a, b) { return a - b; });
  return s[s.length >> 1];
}

// A collection before each run, so that no run pays for the garbage of the one before.
function collector() {
  v8.setFlagsFromString('--expose-gc');
  return vm.runInNewContext('gc');
}

function time(f, collect) {
  for (let i = 0; i < WARM_UP; i++) f();
  const runs = [];
  for (let i = 0; i < RUNS; i++) {
    collect();
    const t0 = process.hrtime.bigint();
    f();
    runs.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return { median: median(runs), best: Math.min.apply(null, runs) };
}

function main() {
  const sheet = buildSheet();
  const check = SheetReader.read(sheet.bytes);
  const offsets = function (list) { return list.map(function (g) { return g.word + '@' + g.offset; }).join(' '); };
  if (check.fatal || check.problems.length || offsets(check.sheet.gaps) !== offsets(sheet.hidden)) {
    console.error('The benchmark sheet did not read back as written:', check.problems);
    process.exit(1);
  }
  const collect = collector();
  const decode = time(function () { return Win1252.decode(sheet.bytes).length; }, collect);
  const parse = time(function () { return SheetReader.read(sheet.bytes).sheet.gaps.length; }, collect);
  console.log('Sheet: ' + sheet.bytes.length + ' bytes, ' + sheet.hidden.length + ' hidden words, ' +
    RUNS + ' runs after ' + WARM_UP + ' warm-up runs (node ' + process.version + ')');
  console.log('Windows-1252 decode: median ' + decode.median.toFixed(2) + ' ms, best ' + decode.best.toFixed(2) + ' ms');
  console.log('SheetReader.read:    median ' + parse.median.toFixed(2) + ' ms, best ' + parse.best.toFixed(2) + ' ms');
  console.log('Ratio (median):      ' + (parse.median / decode.median).toFixed(2) + ' (goal <= 3)');
}

if (require.main === module) main();
module.exports = { buildSheet: buildSheet };
