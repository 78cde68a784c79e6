'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const SheetReader = require('../../js/format/sheet-reader.js');

const GOLDEN = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures');
const OWN = path.join(__dirname, 'fixtures');
const readFile = function (dir, name) { return SheetReader.read(fs.readFileSync(path.join(dir, name))); };

function clean(result, kind) {
  assert.deepStrictEqual(result.problems, []);
  assert.strictEqual(result.fatal, false);
  assert.strictEqual(result.kind, kind);
}

// Every gap must cover its word in the decoded Textes value that its offset counts in.
function assertGapsOnWords(sheet, expected) {
  assert.deepStrictEqual(sheet.gaps.map(function (g) { return [g.word, g.offset]; }), expected);
  const shown = sheet.segments.map(function (s) { return s.text !== undefined ? s.text : sheet.gaps[s.gap].word; }).join('');
  assert.strictEqual(shown, sheet.text);
}

const GOLDEN_RELATIONS = [
  ['relations-road-two-text-pairs.htm', 'Països i capitals', 1, 1,
    [{ left: 'França', right: 'París' }, { left: 'Itàlia', right: 'Roma' }], [0, 1], [1, 0],
    { correct: 'bo.au', wrong: '', end: 'fi.au' }],
  ['relations-two-pairs.htm', 'Animals', 1, 2,
    [{ left: 'gat', right: 'imatges\\gat 1.gif' }, { left: 'gos', right: 'imatges\\gos.gif' }], [0, 1], [1, 0],
    { correct: 'bé.au', wrong: '', end: 'fi.au' }],
];

for (const [file, title, leftKind, rightKind, pairs, leftOrder, rightOrder, sounds] of GOLDEN_RELATIONS) {
  test('golden relation sheets: ' + file, function () {
    const r = readFile(GOLDEN, file);
    clean(r, 'relacions');
    assert.strictEqual(r.title, title, file);
    assert.deepStrictEqual(r.sheet, {
      count: pairs.length, leftKind: leftKind, rightKind: rightKind, pairs: pairs,
      leftOrder: leftOrder, rightOrder: rightOrder, sounds: sounds,
    }, file);
  });
}

const GOLDEN_TESTS = [
  ['test-escapes.htm', 'L·L & <Ŀ>', 'Quant és 2 > 1 "sí"?', ['Sí 😀', 'No & prou', '50 €'],
    { correct: 'ok.au', wrong: 'ko.au', end: 'fi.au' }],
  ['test-road-one-question.htm', 'Colors de l\'arc de Sant Martí', 'De quin color és el cel?',
    ['Blau', 'Verd', 'Vermell'], { correct: 'be.au', wrong: 'malament.au', end: '' }],
];

for (const [file, title, question, answers, sounds] of GOLDEN_TESTS) {
  test('golden test sheets, escapes and references decoded: ' + file, function () {
    const r = readFile(GOLDEN, file);
    clean(r, 'test');
    assert.strictEqual(r.title, title, file);
    assert.deepStrictEqual(r.sheet, {
      answerCount: 3,
      questions: [{ number: 1, kind: 1, text: question, file: '', answerKind: 1, answers: answers, right: 0 }],
      sounds: sounds,
    }, file);
  });
}

const GOLDEN_HIDDEN_TEXTS = [
  ['hiddentext-road.htm', 'El gat menja peix.\nLa gossa és al jardí.', [['gat', 3], ['gossa', 23]],
    { correct: '', wrong: 'mal.au', end: 'be.au' }],
  ['hiddentext-two-breaks.htm', 'El gat\nmenja peix\nFi', [['El', 0], ['gat', 3], ['peix', 14]],
    { correct: '', wrong: 'malament.au', end: 'fi.au' }],
];

for (const [file, text, gaps, sounds] of GOLDEN_HIDDEN_TEXTS) {
  test('golden hidden-text sheets: ' + file, function () {
    const r = readFile(GOLDEN, file);
    clean(r, 'text');
    assert.strictEqual(r.title, 'Text ocult', file);
    assert.strictEqual(r.sheet.text, text, file);
    assertGapsOnWords(r.sheet, gaps);
    assert.deepStrictEqual(r.sheet.sounds, sounds, file);
  });
}

test('older hidden-text sheet: raw quotes and "&", an unmarked break, a wrapped offset, Windows paths', function () {
  const r = readFile(OWN, 'older-text.htm');
  clean(r, 'text'); // the applet class is "ftext.CLASS"
  assert.strictEqual(r.title, 'Llegir & escriure');
  assert.strictEqual(r.sheet.text, 'Diu "hola" al gat & al gos.\nDesprés, la vaca\nmenja herba.');
  // gos is hidden at 20, where the text is not the word; menja at -65489, 47 wrapped
  assertGapsOnWords(r.sheet, [['hola', 5], ['gat', 14], ['gos', 23], ['vaca', 41], ['menja', 47], ['herba', 53]]);
  assert.deepStrictEqual(r.sheet.sounds, { correct: '', wrong: 'sons\\mal.au', end: 'C:\\Sons\\Fi.AU' });
});

test('older relation sheet: lower-case tags, raw quotes and markup, absolute paths', function () {
  const r = readFile(OWN, 'older-relacions.htm');
  clean(r, 'relacions');
  assert.strictEqual(r.title, 'Els "animals" & 2 < 3');
  assert.deepStrictEqual(r.sheet.pairs, [
    { left: 'El "gat" diu "mèu"', right: 'sons\\gat.au' },
    { left: 'Gos & gossa', right: 'sons\\gos.au' },
    { left: 'Vaca', right: 'C:\\Documents and Settings\\Anna\\Sons\\vaca.au' },
  ]);
  assert.deepStrictEqual([r.sheet.leftKind, r.sheet.rightKind], [1, 3]);
  assert.deepStrictEqual(r.sheet.leftOrder, [2, 0, 1]);
  assert.deepStrictEqual(r.sheet.rightOrder, [0, 2, 1]);
  assert.deepStrictEqual(r.sheet.sounds,
    { correct: 'C:\\Fitxes\\Sons\\Be.au', wrong: '\\\\servidor\\sons\\mal.au', end: '/home/anna/sons/fi.au' });
});

// A page as the writers make it: CR LF lines, 16 blanks before each parameter.
function page(appletClass, params, title) {
  const lines = ['<HTML>', '        <HEAD>', '                <TITLE> Fitxa </TITLE>', '        </HEAD>', '',
    '        <H1><CENTER><B>     ' + (title || 'Prova') + '    </B></CENTER></H1>', '        <HR SIZE=5>',
    '        <APPLET CODE="' + appletClass + '" height=300 width=750>'];
  for (const [name, value] of params) {
    lines.push('                <PARAM NAME=' + name + ' VALUE=' + (typeof value === 'number' ? value : '"' + value + '"') + '>');
  }
  lines.push('        </APPLET>', '</HTML>', '');
  return lines.join('\r\n');
}

function relation(changes) {
  const base = [['NumBotons', 3], ['SoCorrecte', 'b.au'], ['SoIncorrecte', 'm.au'], ['SoFi', 'f.au'],
    ['ContingutEsquerra', 1], ['ContingutDreta', 1],
    ['EsquerraAleatori1', 2], ['DretaAleatori1', 3], ['EsquerraAleatori2', 3], ['DretaAleatori2', 1],
    ['EsquerraAleatori3', 1], ['DretaAleatori3', 2],
    ['Esquerra1', 'a'], ['Dreta1', 'A'], ['Esquerra2', 'b'], ['Dreta2', 'B'], ['Esquerra3', 'c'], ['Dreta3', 'C']];
  return page('FRelacio.class', edit(base, changes));
}

function testSheet(changes) {
  const base = [['NumPreguntes', 2], ['NumRespostes', 4], ['SoCorrecte', 'b.au'], ['SoIncorrecte', 'm.au'], ['SoFi', 'f.au']];
  for (let i = 1; i <= 2; i++) {
    base.push(['FormatPreguntes' + i, i === 1 ? 1 : 2], ['FormatRespostes' + i, 1],
      ['ContingutPreguntes' + i, i === 1 ? 'Quants?' : ' '], ['FitxersPreguntes' + i, i === 1 ? '' : 'imatges/gat.png'],
      ['ContingutRespostesA' + i, '1'], ['ContingutRespostesB' + i, '2'], ['ContingutRespostesC' + i, '3'],
      ['ContingutRespostesD' + i, '4'], ['ContingutRespostesE' + i, ''], ['RespostaBona' + i, 'B']);
  }
  return page('FTest.class', edit(base, changes));
}

function hidden(changes, text) {
  const base = [['NumParaules', 2], ['Textes', text || 'El gat\r~menja peix.'], ['SoFi', 'f.au'], ['SoIncorrecte', 'm.au'],
    ['Paraules1', 'gat'], ['Punters1', 3], ['Paraules2', 'peix'], ['Punters2', 14]];
  return page('FText.class', edit(base, changes));
}

// changes: { name: value } replaces a value, { name: null } drops the parameter.
function edit(base, changes) {
  const out = [];
  for (const [name, value] of base) {
    if (!changes || !(name in changes)) out.push([name, value]);
    else if (changes[name] !== null) out.push([name, changes[name]]);
  }
  return out;
}

test('well-formed pages built here read cleanly', function () {
  const r = SheetReader.read(relation());
  clean(r, 'relacions');
  assert.deepStrictEqual([r.sheet.leftOrder, r.sheet.rightOrder], [[1, 2, 0], [2, 0, 1]]);
  const t = SheetReader.read(testSheet());
  clean(t, 'test');
  assert.deepStrictEqual(t.sheet.questions.map(function (q) { return [q.kind, q.text, q.file, q.answers.length, q.right]; }),
    [[1, 'Quants?', '', 4, 1], [2, '', 'imatges/gat.png', 4, 1]]); // the lone blank is no caption
  const h = SheetReader.read(hidden());
  clean(h, 'text');
  assertGapsOnWords(h.sheet, [['gat', 3], ['peix', 14]]);
});

const hundredAndOne = (function () {
  const words = [];
  const params = { NumParaules: 101 };
  let text = '';
  for (let i = 1; i <= 101; i++) {
    const word = 'w' + i;
    params['Paraules' + i] = word;
    params['Punters' + i] = text.length;
    words.push([word, text.length]);
    text += word + ' ';
  }
  const base = [['NumParaules', 101], ['Textes', text], ['SoFi', ''], ['SoIncorrecte', '']];
  for (let i = 1; i <= 101; i++) base.push(['Paraules' + i, 'w' + i], ['Punters' + i, params['Punters' + i]]);
  return { page: page('FText.class', base), first100: words.slice(0, 100) };
})();

const MALFORMED = [
  // [why, input, kind, fatal, exact message or pattern]
  ['not a sheet', '<HTML><BODY>Hola</BODY></HTML>', null, true,
    'Aquest fitxer no és una fitxa: no hi ha cap applet FRelacio, FTest o FText.'],
  ['empty file', new Uint8Array(0), null, true, /no és una fitxa/],
  ['another applet', page('Rellotge.class', [['Hora', 3]]), null, true, /no és una fitxa/],
  ['not text nor bytes', 42, null, true, /No s'ha pogut llegir el fitxer/],
  ['missing count', relation({ NumBotons: null }), 'relacions', true, 'Sembla que la fitxa està tallada.\nHi falta el paràmetre NumBotons.'],
  ['count not a number', relation({ NumBotons: 'tres' }), 'relacions', true,
    'El paràmetre NumBotons ha de ser un nombre, i és «tres».'],
  ['pairs above 6', relation({ NumBotons: 9 }), 'relacions', true, 'El nombre de parelles ha de ser de 2 a 6, i és 9.'],
  ['pairs below 2', relation({ NumBotons: 1 }), 'relacions', true, 'El nombre de parelles ha de ser de 2 a 6, i és 1.'],
  ['order not a permutation', relation({ EsquerraAleatori2: 2 }), 'relacions', false,
    'L\'ordre EsquerraAleatori no és una permutació de 1 a 3; es mostra en l\'ordre de les parelles.'],
  ['order value out of range', relation({ DretaAleatori1: 4 }), 'relacions', false, /L'ordre DretaAleatori no és una permutació de 1 a 3/],
  ['order value missing', relation({ DretaAleatori3: null }), 'relacions', true, 'Sembla que la fitxa està tallada.\nHi falta el paràmetre DretaAleatori3.'],
  ['member missing', relation({ Dreta2: null }), 'relacions', true, 'Sembla que la fitxa està tallada.\nHi falta el paràmetre Dreta2.'],
  ['column kind out of range', relation({ ContingutDreta: 4 }), 'relacions', false,
    /ContingutDreta\) ha de ser 1, 2 o 3, i és 4; la columna dreta es mostra com a text/],
  ['questions above 20', testSheet({ NumPreguntes: 21 }), 'test', true, 'El nombre de preguntes ha de ser d\'1 a 20, i és 21.'],
  ['questions below 1', testSheet({ NumPreguntes: 0 }), 'test', true, 'El nombre de preguntes ha de ser d\'1 a 20, i és 0.'],
  ['answers above 5', testSheet({ NumRespostes: 6 }), 'test', true, 'El nombre de respostes ha de ser de 3 a 5, i és 6.'],
  ['questions above 20', testSheet({ NumPreguntes: 21 }), 'test', true, 'El nombre de preguntes ha de ser d\'1 a 20, i és 21.'],
  ['word count not a number', hidden({ NumParaules: 'tres' }), 'text', false,
    'El paràmetre NumParaules ha de ser un nombre de 0 a 100, i és «tres»; es fan servir les paraules que hi ha.'],
  ['answers below 3', testSheet({ NumRespostes: 2 }), 'test', true, 'El nombre de respostes ha de ser de 3 a 5, i és 2.'],
  ['missing answer count', testSheet({ NumRespostes: null }), 'test', true, 'Sembla que la fitxa està tallada.\nHi falta el paràmetre NumRespostes.'],
  ['right letter beyond the answers', testSheet({ RespostaBona2: 'E' }), 'test', false,
    'La resposta bona de la pregunta 2 és «E», però només hi ha 4 respostes.'],
  ['right letter missing', testSheet({ RespostaBona1: null }), 'test', true, 'Sembla que la fitxa està tallada.\nHi falta el paràmetre RespostaBona1.'],
  ['an unused answer missing', testSheet({ ContingutRespostesE2: null }), 'test', true, 'Sembla que la fitxa està tallada.\nHi falta el paràmetre ContingutRespostesE2.'],
  ['right answer not a letter', testSheet({ RespostaBona1: '2' }), 'test', false, /ha de ser una lletra de la A a la D, i és «2»/],
  ['offset outside the text', hidden({ Punters2: 900 }), 'text', false, /«peix» \(Punters2\) és 900, fora del text/],
  ['word not in the text', hidden({ Paraules2: 'gos' }), 'text', false,
    'La paraula «gos» (Paraules2) no apareix al text; no es pot amagar.'],
  ['missing text', hidden({ Textes: null }), 'text', true, 'Sembla que la fitxa està tallada.\nHi falta el paràmetre Textes.'],
  ['fewer words than NumParaules', hidden({ NumParaules: 3 }), 'text', true,
    'Sembla que la fitxa està tallada.\nHi falten els paràmetres Paraules3, Punters3.'],
  ['no end of the applet', relation().replace('</APPLET>', ''), 'relacions', true,
    'Sembla que la fitxa està tallada.\nNo s\'acaba amb </APPLET>.'],
  ['missing NumParaules', hidden({ NumParaules: null }), 'text', true, 'Sembla que la fitxa està tallada.\nHi falta el paràmetre NumParaules.'],
  ['sounds may be left out', relation({ SoCorrecte: null, SoFi: null }), 'relacions', false, null],
  ['more than 100 words', hundredAndOne.page, 'text', false,
    'Hi ha 101 paraules amagades, i el màxim és 100; només es fan servir les 100 primeres.'],
];

for (const [why, input, kind, fatal, message] of MALFORMED) {
  test('malformed sheets give a message, never an exception: ' + why, function () {
    let r;
    assert.doesNotThrow(function () { r = SheetReader.read(input); }, why);
    assert.strictEqual(r.kind, kind, why);
    assert.strictEqual(r.fatal, fatal, why);
    assert.strictEqual(r.sheet === null, fatal, why + ': a sheet whenever something plays');
    assert.strictEqual(r.problems.length, message === null ? 0 : 1, why + ': ' + r.problems.join(' | '));
    if (message === null) return;
    if (typeof message === 'string') assert.strictEqual(r.problems[0], message, why);
    else assert.match(r.problems[0], message, why);
  });
}

test('what still plays after a fault', function () {
  assert.deepStrictEqual(SheetReader.read(relation({ EsquerraAleatori2: 2 })).sheet.leftOrder, [0, 1, 2]);
  assert.deepStrictEqual(SheetReader.read(relation({ EsquerraAleatori2: 2 })).sheet.rightOrder, [2, 0, 1]);
  assert.strictEqual(SheetReader.read(relation({ ContingutDreta: 4 })).sheet.rightKind, 1);
  assert.strictEqual(SheetReader.read(testSheet({ RespostaBona2: 'E' })).sheet.questions[1].right, -1);
  assertGapsOnWords(SheetReader.read(hidden({ Punters2: 900 })).sheet, [['gat', 3], ['peix', 14]]);
  assertGapsOnWords(SheetReader.read(hidden({ Paraules2: 'gos' })).sheet, [['gat', 3]]);
  assertGapsOnWords(SheetReader.read(hundredAndOne.page).sheet, hundredAndOne.first100);
});

const VALUES = [
  ['a raw quote and "> inside a value', hidden({}, 'Diu "gat"> i "peix"'), 'Diu "gat"> i "peix"'],
  ['raw CR LF inside a value', hidden({}, 'El gat\r\n\r\nmenja peix'), 'El gat\n\nmenja peix'],
  ['references after the cut', hidden({}, 'El gat &quot;menja&quot;&#62; peix &#128512;'), 'El gat "menja"> peix 😀'],
];

for (const [why, input, text] of VALUES) {
  test('values: raw quotes and raw breaks: ' + why, function () {
    const r = SheetReader.read(input);
    assert.strictEqual(r.fatal, false, why);
    assert.strictEqual(r.sheet.text, text, why);
  });
}

test('values: lower-case names, case of the applet class, number forms', function () {
  const lower = relation().replace(/PARAM NAME=(\w+)/g, function (m, n) { return 'param name=' + n.toLowerCase(); })
    .replace('FRelacio.class', 'FRELACIO.CLASS');
  clean(SheetReader.read(lower), 'relacions');
  clean(SheetReader.read(relation({ NumBotons: '"3"' }).replace('""3""', '"3"')), 'relacions');
  clean(SheetReader.read(relation().replace('VALUE=3>', 'VALUE=3.0>')), 'relacions');
});

test('the same page as bytes and as a string', function () {
  const text = hidden({}, 'Això és el gat\r~menja peix 50 €');
  const bytes = Uint8Array.from(text, function (c) { return c === '€' ? 0x80 : c.charCodeAt(0); });
  assert.deepStrictEqual(SheetReader.read(bytes), SheetReader.read(text));
  assert.deepStrictEqual(SheetReader.read(bytes.buffer), SheetReader.read(text));
});

// A file cut anywhere, as a broken download gives, must still give a result and no exception.
const GOLDEN_NAMES = fs.readdirSync(GOLDEN).filter(function (n) { return n.endsWith('.htm'); });

test('the golden sheets are there to be cut', function () {
  assert.ok(GOLDEN_NAMES.length >= 6, 'golden sheets found in ' + GOLDEN);
});

for (const name of GOLDEN_NAMES) {
  test('every prefix of the golden sheets reads without an exception: ' + name, function () {
    const bytes = fs.readFileSync(path.join(GOLDEN, name));
    for (let n = 0; n <= bytes.length; n++) {
      const r = SheetReader.read(bytes.subarray(0, n));
      assert.ok(Array.isArray(r.problems) && typeof r.fatal === 'boolean', name + ' cut at ' + n);
      assert.ok(r.fatal || r.sheet !== null, name + ' cut at ' + n);
      // The older-style fixtures carry faults on purpose; the program's own sheets carry none.
      if (n === bytes.length && !name.startsWith('older-')) assert.deepStrictEqual(r.problems, [], name);
    }
  });
}
