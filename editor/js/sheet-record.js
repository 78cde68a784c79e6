// The record the editor fills, with the program's field names (arrays hold slots 1..N at
// indexes 0..N-1), blank or read from a sheet. A sheet is read into it as the program reads
// one to change it: the same values, the same refusals, hidden words found as it finds them.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'SheetRecord', ['SheetFormat', 'SheetReader', 'SheetWriter', 'Entities', 'HiddenText', 'HiddenWordRule', 'BundleSource', 'CrLfText'], function (root, needs) {
  'use strict';
  const { SheetFormat, SheetReader, SheetWriter, Entities, HiddenText, HiddenWordRule, BundleSource, CrLfText } = needs;

  const LETTERS = SheetFormat.ANSWER_LETTERS;
  const TEXT = SheetFormat.CONTENT.text;
  const WRAP = HiddenText.WRAP;
  // In a teacher's words: what a sheet is, not what the page lacks.
  function notASheet(name) {
    return 'El fitxer «' + name + '» no es pot fer servir.\nAquesta pàgina no és una fitxa. Una fitxa és la pàgina ' +
      'que desa aquest programa amb un exercici de relacions, un test o un text ocult.';
  }

  function filled(length, value) {
    return Array.from({ length: length }, function () { return value; });
  }

  function blank() {
    const record = {
      NumBotons: 0, ElementActual: 1, NomFitxer: '', TitolFitxa: '',
      Esquerra: filled(SheetFormat.PAIRS.max, ''), Dreta: filled(SheetFormat.PAIRS.max, ''),
      EsquerraAleatori: filled(SheetFormat.PAIRS.max, 0), DretaAleatori: filled(SheetFormat.PAIRS.max, 0),
      ContingutEsquerra: TEXT, ContingutDreta: TEXT,
      SoCorrecte: '', SoIncorrecte: '', SoFi: '',
      NumPreguntes: 1, NumRespostes: 0,
      FormatPreguntes: filled(SheetFormat.QUESTIONS.max, TEXT), FormatRespostes: filled(SheetFormat.QUESTIONS.max, TEXT),
      // The question's text box starts with one blank.
      ContingutPreguntes: filled(SheetFormat.QUESTIONS.max, ' '), FitxersPreguntes: filled(SheetFormat.QUESTIONS.max, ''),
      RespostaBona: filled(SheetFormat.QUESTIONS.max, ''),
      Textes: '', Paraules: [], Punters: [], NumSalts: 0,
    };
    for (const letter of LETTERS) record['ContingutRespostes' + letter] = filled(SheetFormat.QUESTIONS.max, '');
    return record;
  }

  const DEFAULT_NAMES = { relacions: 'Relacio1.html', test: 'Test1.html', text: 'Texte1.html' };

  // A new sheet of a kind, with the file name the program proposes.
  function create(kind) {
    const record = blank();
    record.NomFitxer = DEFAULT_NAMES[kind];
    return record;
  }

  // --- reading, as the program reads a sheet to change it ---------------------------------

  function Refusal(message) {
    this.message = message;
  }

  // Values by name, decoded; a number as the program takes one, else a refusal.
  function Values(raw) {
    this.raw = raw;
  }
  Values.prototype.text = function (name) {
    const v = this.raw[name.toLowerCase()];
    return v === undefined ? '' : Entities.decode(v);
  };
  Values.prototype.integer = function (name) {
    const v = this.raw[name.toLowerCase()];
    let written = (v === undefined ? '' : v).trim();
    if (written.length >= 2 && written[0] === '"' && written[written.length - 1] === '"') written = written.slice(1, -1).trim();
    // A whole number held in a double may carry a point and zeros.
    const digits = /^([^.]+)\.0*$/.test(written) ? written.slice(0, written.indexOf('.')) : written;
    if (!/^-?\d{1,12}$/.test(digits) || digits.length > 12) {
      throw new Refusal('El paràmetre ' + name + ' ha de ser un nombre, i és «' + written + '».');
    }
    return parseInt(digits, 10);
  };
  Values.prototype.count = function (name, range, what) {
    const n = this.integer(name);
    if (n < range.min || n > range.max) throw new Refusal(what + ', i és ' + n + '.');
    return n;
  };
  Values.prototype.kind = function (name, what) {
    const kinds = SheetFormat.CONTENT_KINDS;
    return this.count(name, { min: kinds[0], max: kinds[kinds.length - 1] },
      what + ' (' + name + ') ha de ser ' + kinds.slice(0, -1).join(', ') + ' o ' + kinds[kinds.length - 1]);
  };

  function sounds(values, record) {
    record.SoCorrecte = values.text('SoCorrecte');
    record.SoIncorrecte = values.text('SoIncorrecte');
    record.SoFi = values.text('SoFi');
  }

  function readRelations(values, record) {
    const n = values.count('NumBotons', SheetFormat.PAIRS, 'El nombre de parelles ha de ser de ' +
      SheetFormat.PAIRS.min + ' a ' + SheetFormat.PAIRS.max);
    record.NumBotons = n;
    sounds(values, record);
    record.ContingutEsquerra = values.kind('ContingutEsquerra', 'El tipus de la columna esquerra');
    record.ContingutDreta = values.kind('ContingutDreta', 'El tipus de la columna dreta');
    for (let i = 1; i <= n; i++) {
      record.Esquerra[i - 1] = values.text('Esquerra' + i);
      record.Dreta[i - 1] = values.text('Dreta' + i);
    }
  }

  function readTest(values, record) {
    const questions = values.count('NumPreguntes', SheetFormat.QUESTIONS, 'El nombre de preguntes ha de ser d\'' +
      SheetFormat.QUESTIONS.min + ' a ' + SheetFormat.QUESTIONS.max);
    const answers = values.count('NumRespostes', SheetFormat.ANSWERS, 'El nombre de respostes ha de ser de ' +
      SheetFormat.ANSWERS.min + ' a ' + SheetFormat.ANSWERS.max);
    record.NumPreguntes = questions;
    record.NumRespostes = answers;
    sounds(values, record);
    for (let i = 1; i <= questions; i++) {
      const q = i - 1;
      record.FormatPreguntes[q] = values.kind('FormatPreguntes' + i, 'El format de la pregunta ' + i);
      record.FormatRespostes[q] = values.kind('FormatRespostes' + i, 'El format de les respostes de la pregunta ' + i);
      record.ContingutPreguntes[q] = values.text('ContingutPreguntes' + i);
      // A text question has no file; its box is hidden and saves none.
      record.FitxersPreguntes[q] = record.FormatPreguntes[q] === TEXT ? '' : values.text('FitxersPreguntes' + i);
      // The answers beyond those asked are not kept.
      LETTERS.split('').forEach(function (letter, a) {
        record['ContingutRespostes' + letter][q] = a < answers ? values.text('ContingutRespostes' + letter + i) : '';
      });
      const letter = values.text('RespostaBona' + i);
      const index = letter.length === 1 ? LETTERS.indexOf(letter) : -1;
      if (index >= answers) {
        throw new Refusal('La resposta bona de la pregunta ' + i + ' és «' + letter + '», però només hi ha ' +
          answers + ' respostes.');
      }
      if (index < 0) {
        throw new Refusal('La resposta bona de la pregunta ' + i + ' (RespostaBona' + i + ') ha de ser una lletra ' +
          'de la A a la ' + LETTERS[answers - 1] + ', i és «' + letter + '».');
      }
      record.RespostaBona[q] = letter;
    }
  }

  function readHiddenText(values, record, warnings) {
    const words = values.count('NumParaules', SheetFormat.HIDDEN_WORDS, 'El nombre de paraules amagades ha de ser de ' +
      SheetFormat.HIDDEN_WORDS.min + ' a ' + SheetFormat.HIDDEN_WORDS.max);
    // Marked breaks (CR ~) back to CR LF, as the sheet's text held them.
    const text = values.text('Textes').replace(/\r~/g, '\r\n');
    record.SoFi = values.text('SoFi');
    record.SoIncorrecte = values.text('SoIncorrecte');
    const wanted = [];
    for (let i = 1; i <= words; i++) {
      const word = values.text('Paraules' + i);
      let offset = values.integer('Punters' + i);
      if (offset < 0) offset += WRAP;
      if (offset < 0) {
        throw new Refusal('La posició de la paraula ' + i + ' (Punters' + i + ') no pot ser negativa, i és ' +
          (offset - WRAP) + '.');
      }
      wanted.push({ word: word, offset: offset });
    }
    // The box's text: each break one line feed; a CR LF of the sheet's text is two units there.
    const box = CrLfText.toBox(text);
    const pairs = [];
    for (let at = text.indexOf('\r\n'); at >= 0; at = text.indexOf('\r\n', at + 2)) pairs.push(at);
    const map = { toShown: function (offset) { return offset - HiddenText.countBelow(pairs, offset - 1); } };
    const found = wanted.map(function (w) { return { word: CrLfText.toBox(w.word), offset: w.offset }; });
    const searched = found.filter(function (w) { return w.word !== ''; });
    const starts = HiddenText.locateAll(box, map, text.length, searched);
    searched.forEach(function (w, k) { w.start = starts[k]; });
    record.Textes = HiddenWordRule.boxText(box);
    record.Paraules = [];
    record.Punters = [];
    found.forEach(function (w, k) {
      if (w.word === '' || w.start < 0) {
        warnings.push(w.word === '' ? 'La paraula ' + (k + 1) + ' és buida i s\'ha tret.'
          : 'La paraula «' + wanted[k].word + '» no apareix al text i s\'ha tret.');
        return;
      }
      record.Paraules.push(HiddenWordRule.boxText(w.word));
      record.Punters.push(CrLfText.offsetOf(box, w.start));
    });
    record.NumSalts = SheetWriter.countLineBreaks(record.Textes);
  }

  const HEADING_START = '<h1><center><b>';
  const HEADING_END = '</b></center></h1>';
  const ZONE = 14;
  const INDENT = 5;

  // The title as written in the heading: the writer's indent and its padding to the next zone
  // taken off, a title's own blanks kept.
  function readTitle(text) {
    const applet = text.search(/<applet/i);
    const lower = text.slice(0, applet < 0 ? text.length : applet).toLowerCase();
    const heading = lower.indexOf(HEADING_START);
    if (heading < 0) return null;
    let end = text.slice(heading).search(/[\r\n]/);
    end = end < 0 ? text.length : heading + end;
    let inner = text.slice(heading + HEADING_START.length, end);
    const close = inner.toLowerCase().lastIndexOf(HEADING_END);
    if (close >= 0) inner = inner.slice(0, close);
    let indent = 0;
    while (indent < INDENT && inner[indent] === ' ') indent++;
    const padded = inner.slice(indent);
    let kept = padded.length;
    while (kept > 0 && padded[kept - 1] === ' ') kept--;
    if (padded.length % ZONE === 0 && padded.length > kept) kept = Math.max(kept, padded.length - ZONE);
    return Entities.decode(padded.slice(0, kept));
  }

  // Whether the page's bytes were read as UTF-8, as the program decides it.
  function isUtf8(bytes) {
    if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) return true;
    if (!bytes.some(function (b) { return b > 0x7f; })) return false;
    try {
      new root.TextDecoder('utf-8', { fatal: true }).decode(bytes);
      return true;
    } catch (e) {
      return false;
    }
  }

  const READERS = { relacions: readRelations, test: readTest, text: readHiddenText };

  // A sheet's bytes to { kind, record, warnings }, or { error } in Catalan naming the file.
  function readSheet(bytes, name) {
    const cannot = 'No es pot obrir la fitxa «' + name + '». ';
    const result = SheetReader.read(bytes);
    if (!result.page) {
      const problem = result.problems[0] || '';
      return { error: /no és una fitxa/.test(problem) ? notASheet(name) : /UTF-16/.test(problem) ? 'El fitxer «' + name + '» ' +
        problem.replace(/^Aquest fitxer /, '') : cannot + problem };
    }
    if (result.fatal) return { error: cannot + (result.problems[0] || '') };
    const title = readTitle(result.page.text);
    if (title === null) return { error: cannot + 'No hi ha el títol de la fitxa (<H1><CENTER><B>).' };
    const record = blank();
    record.NomFitxer = name;
    record.TitolFitxa = title;
    const warnings = [];
    try {
      READERS[result.kind](new Values(result.page.values), record, warnings);
    } catch (e) {
      if (e instanceof Refusal) return { error: cannot + e.message };
      throw e;
    }
    if (isUtf8(bytes)) {
      warnings.unshift('La fitxa estava desada en UTF-8; quan la desis, es desarà en Windows-1252, ' +
        'la codificació de les fitxes.');
    }
    return { kind: result.kind, record: record, warnings: warnings };
  }

  const BUNDLE = new RegExp('<script[^>]*\\bid="' + BundleSource.ELEMENT_ID + '"[^>]*>([\\s\\S]*?)</script>', 'i');

  // A chosen file: a sheet, or a one-file page that holds one. Gives { kind, record, warnings,
  // media: [{ path, bytes }] } or { error }.
  function open(bytes, name) {
    const head = new root.TextDecoder('utf-8').decode(bytes.subarray(0, Math.min(bytes.length, 1 << 26)));
    const block = head.indexOf(BundleSource.ELEMENT_ID) >= 0 ? BUNDLE.exec(head) : null;
    if (!block) return Object.assign({ media: [] }, readSheet(bytes, name));
    let bundle;
    try {
      bundle = BundleSource.parse(block[1]);
    } catch (e) {
      return { error: 'La pàgina «' + name + '» està malmesa: no se\'n pot llegir la fitxa. Torna-la a exportar des del programa.' };
    }
    const opened = readSheet(bundle.sheet, bundle.name || name);
    return Object.assign({ media: bundle.media }, opened);
  }

  return { create: create, blank: blank, open: open, DEFAULT_NAMES: DEFAULT_NAMES };
});
