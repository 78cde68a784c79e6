// Reads a sheet page into what the player needs. The page is read by its lines, never by an
// HTML parser: such a parser folds the CRs that hidden-word offsets count and ends a value at
// a raw '"' that older sheets hold. Every fault becomes a Catalan message; read never throws.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'SheetReader', ['SheetFormat', 'Win1252', 'Entities', 'HiddenText'], function (root, needs) {
  'use strict';
  const { SheetFormat, Win1252, Entities, HiddenText } = needs;

  const KINDS = SheetFormat.KINDS;
  const MAX_WORDS = SheetFormat.HIDDEN_WORDS.max;
  const LETTERS = SheetFormat.ANSWER_LETTERS;
  const CUT_SHORT = 'Sembla que la fitxa està tallada.';
  const NOT_A_SHEET = 'Aquest fitxer no és una fitxa. Una fitxa és la pàgina que desa el programa de fitxes ' +
    'amb un exercici de relacions, un test o un text ocult.';

  function isNameChar(c) {
    return (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122);
  }

  // Whether the tag named lowerName (such as "param" or "/applet") starts at the "<" at "at".
  function isTag(text, at, lowerName) {
    for (let i = 0; i < lowerName.length; i++) {
      let c = text.charCodeAt(at + 1 + i);
      if (c >= 65 && c <= 90) c += 32;
      if (c !== lowerName.charCodeAt(i)) return false;
    }
    return !isNameChar(text.charCodeAt(at + 1 + lowerName.length));
  }

  function findTag(text, lowerName, from, to) {
    for (let at = text.indexOf('<', from); at >= 0 && at < to; at = text.indexOf('<', at + 1)) {
      if (isTag(text, at, lowerName)) return at;
    }
    return -1;
  }

  function lineEnd(text, from, to) {
    for (let i = from; i < to; i++) {
      const c = text.charCodeAt(i);
      if (c === 13 || c === 10) return i;
    }
    return to;
  }

  // The heading's text: tags dropped, blanks folded as a browser shows them, entities decoded.
  function readTitle(text, to) {
    const open = findTag(text, 'h1', 0, to);
    if (open < 0) return '';
    const start = text.indexOf('>', open) + 1;
    if (start <= 0 || start > to) return '';
    let end = findTag(text, '/h1', start, to);
    if (end < 0) end = lineEnd(text, start, to);
    const inner = text.slice(start, end)
      .replace(/<\/?[A-Za-z][^<>]*>/g, '')
      .replace(/[ \t\r\n\f]+/g, ' ');
    return Entities.decode(inner).replace(/^ | $/g, '');
  }

  // The class named by CODE= in the applet tag, without folder or ".class", lower case.
  function appletClass(tag) {
    const m = /\bcode\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))/i.exec(tag);
    if (!m) return '';
    const code = (m[1] !== undefined ? m[1] : m[2] !== undefined ? m[2] : m[3]).trim();
    const base = code.slice(Math.max(code.lastIndexOf('/'), code.lastIndexOf('\\')) + 1);
    return base.replace(/\.class$/i, '').toLowerCase();
  }

  // A quoted value without its '">': the rest of its line, less a closing '"' or '>'.
  function unclosed(line) {
    let v = line.trimEnd();
    if (v.endsWith('>')) v = v.slice(0, -1);
    if (v.endsWith('"')) v = v.slice(0, -1);
    return v;
  }

  const PARAM_HEAD = /^<param\s+name\s*=\s*(?:"([^"]*)"|([^\s">]+))\s+value\s*=\s*/i;

  // Whether only blanks stand between "at" and the end of its line or of the value's range.
  function endsLine(text, at) {
    let i = at;
    while (i < text.length && (text.charCodeAt(i) === 32 || text.charCodeAt(i) === 9)) i++;
    return i === text.length || text.charCodeAt(i) === 13 || text.charCodeAt(i) === 10;
  }

  // Where the quoted value that follows its opening quote ends: the last '">' that ends its line
  // or stands just before the next tag, looked for in the value's own range only; -1 if none.
  function valueEnd(range) {
    let close = range.lastIndexOf('">');
    while (close >= 0 && !endsLine(range, close + 2)) close = close > 0 ? range.lastIndexOf('">', close - 1) : -1;
    return close;
  }

  // Raw values by lower-case name, from the parameters between "from" and the end of the applet,
  // and whether that end is missing. A quoted value runs to the last '">' that ends its line
  // before the next <PARAM or </APPLET>, so a raw '"' and raw line breaks inside it are kept.
  function readParams(text, from) {
    const starts = [];
    let end = -1;
    for (let at = text.indexOf('<', from); at >= 0; at = text.indexOf('<', at + 1)) {
      if (isTag(text, at, 'param')) starts.push(at);
      else if (isTag(text, at, '/applet')) { end = at; break; }
    }
    const cutShort = end < 0;
    if (cutShort) end = text.length;
    const params = Object.create(null);
    for (let i = 0; i < starts.length; i++) {
      const start = starts[i];
      const stop = i + 1 < starts.length ? starts[i + 1] : end;
      const head = PARAM_HEAD.exec(text.slice(start, Math.min(stop, start + 300)));
      if (!head) continue;
      const name = (head[1] !== undefined ? head[1] : head[2]).toLowerCase();
      const at = start + head[0].length;
      let value;
      if (text.charCodeAt(at) === 34 /* " */) {
        const range = text.slice(at + 1, stop);
        const close = valueEnd(range);
        value = close >= 0 ? range.slice(0, close) : unclosed(text.slice(at + 1, lineEnd(text, at + 1, stop)));
      } else {
        let e = at;
        while (e < stop && !/[\s>]/.test(text[e])) e++;
        value = text.slice(at, e);
      }
      if (!(name in params)) params[name] = value; // a repeated parameter: the first one counts
    }
    return { values: params, cutShort: cutShort };
  }

  // Access to the parameters, collecting the problems found on the way.
  function Params(raw, problems) {
    this.raw = raw;
    this.problems = problems;
    this.missing = []; // what the kind needs and the page lacks: a page cut short
  }
  Params.prototype.has = function (name) { return name.toLowerCase() in this.raw; };
  // Whether the parameter is there; else it joins the missing ones.
  Params.prototype.needs = function (name) {
    if (this.has(name)) return true;
    if (this.missing.indexOf(name) < 0) this.missing.push(name);
    return false;
  };
  // A text value with entities decoded, or undefined when absent.
  Params.prototype.text = function (name) {
    const v = this.raw[name.toLowerCase()];
    return v === undefined ? undefined : Entities.decode(v);
  };
  // A text that must be there: '' and a message when absent.
  Params.prototype.required = function (name) {
    return this.needs(name) ? this.text(name) : '';
  };
  Params.prototype.sound = function (name) {
    const v = this.text(name);
    return v === undefined ? '' : v;
  };
  // { value } for a whole number, { missing } or { invalid: text } otherwise.
  Params.prototype.integer = function (name) {
    const v = this.raw[name.toLowerCase()];
    if (v === undefined) return { missing: true };
    const t = v.trim().replace(/^"(.*)"$/, '$1').trim();
    if (/^[-+]?\d+(?:[.,]0*)?$/.test(t)) return { value: parseInt(t, 10) };
    return { invalid: t };
  };
  // A count that the sheet cannot do without; null (and a fatal message) when unusable.
  Params.prototype.count = function (name, low, high, what) {
    const n = this.integer(name);
    if (!this.needs(name)) return null;
    if (n.invalid !== undefined) {
      const t = n.invalid;
      if (/^[-+]?\d+(?:[.,]\d+)?$/.test(t)) this.problems.push(what + ', i és ' + t + '.');
      else this.problems.push('El paràmetre ' + name + ' ha de ser un nombre, i és «' + t + '».');
    } else if (n.value < low || n.value > high) this.problems.push(what + ', i és ' + n.value + '.');
    else return n.value;
    return null;
  };
  // A content kind of SheetFormat.CONTENT; a fault shows it as text.
  Params.prototype.contentKind = function (name, what, fallback) {
    const n = this.integer(name);
    if (SheetFormat.isContentKind(n.value)) return n.value;
    if (this.needs(name)) {
      const shown = n.invalid !== undefined ? '«' + n.invalid + '»' : String(n.value);
      this.problems.push(what + ' (' + name + ') ha de ser ' + oneOf(SheetFormat.CONTENT_KINDS) + ', i és ' +
        shown + '; ' + fallback + '.');
    }
    return SheetFormat.CONTENT.text;
  };

  // "1, 2 o 3"
  function oneOf(values) {
    return values.slice(0, -1).join(', ') + ' o ' + values[values.length - 1];
  }

  // "de 2 a 6", "d'1 a 20": the numbers said with a vowel take the apostrophe.
  function fromTo(range) {
    return (/^(1|11|8\d*)$/.test(String(range.min)) ? 'd\'' : 'de ') + range.min + ' a ' + range.max;
  }

  // Member order of a column: 0-based member index for each position, identity when unusable.
  function readOrder(p, base, n) {
    const order = [];
    const seen = [];
    let fault = null;
    for (let k = 1; k <= n && !fault; k++) {
      const v = p.integer(base + k);
      if (!p.needs(base + k)) continue;
      if (v.value === undefined || v.value < 1 || v.value > n || seen[v.value]) {
        fault = 'L\'ordre ' + base + ' no és una permutació de 1 a ' + n + '; es mostra en l\'ordre de les parelles.';
      } else {
        seen[v.value] = true;
        order.push(v.value - 1);
      }
    }
    if (!fault) return order;
    p.problems.push(fault);
    return Array.from({ length: n }, function (_, i) { return i; });
  }

  function readRelation(p) {
    const n = p.count('NumBotons', SheetFormat.PAIRS.min, SheetFormat.PAIRS.max,
      'El nombre de parelles ha de ser ' + fromTo(SheetFormat.PAIRS));
    if (n === null) return null;
    const leftKind = p.contentKind('ContingutEsquerra', 'El tipus de la columna esquerra',
      'la columna esquerra es mostra com a text');
    const rightKind = p.contentKind('ContingutDreta', 'El tipus de la columna dreta',
      'la columna dreta es mostra com a text');
    const leftOrder = readOrder(p, 'EsquerraAleatori', n);
    const rightOrder = readOrder(p, 'DretaAleatori', n);
    const pairs = [];
    for (let i = 1; i <= n; i++) pairs.push({ left: p.required('Esquerra' + i), right: p.required('Dreta' + i) });
    return {
      count: n, leftKind: leftKind, rightKind: rightKind, pairs: pairs,
      leftOrder: leftOrder, rightOrder: rightOrder,
      sounds: { correct: p.sound('SoCorrecte'), wrong: p.sound('SoIncorrecte'), end: p.sound('SoFi') },
    };
  }

  function rightAnswer(p, number, answerCount) {
    const name = 'RespostaBona' + number;
    if (!p.needs(name)) return -1;
    const v = p.text(name);
    const letter = v.trim().toUpperCase();
    const index = letter.length === 1 ? LETTERS.indexOf(letter) : -1;
    if (index >= 0 && index < answerCount) return index;
    if (letter === '') {
      p.problems.push('La pregunta ' + number + ' no té resposta bona (' + name + ' és buit); no es pot corregir.');
    } else if (/^[A-Z]$/.test(letter)) {
      p.problems.push('La resposta bona de la pregunta ' + number + ' és «' + letter +
        '», però només hi ha ' + answerCount + ' respostes.');
    } else {
      p.problems.push('La resposta bona de la pregunta ' + number + ' ha de ser una lletra de la A a la ' +
        LETTERS[answerCount - 1] + ', i és «' + v.trim() + '»; no es pot corregir.');
    }
    return -1;
  }

  function readTest(p) {
    const questionCount = p.count('NumPreguntes', SheetFormat.QUESTIONS.min, SheetFormat.QUESTIONS.max,
      'El nombre de preguntes ha de ser ' + fromTo(SheetFormat.QUESTIONS));
    const answerCount = p.count('NumRespostes', SheetFormat.ANSWERS.min, SheetFormat.ANSWERS.max,
      'El nombre de respostes ha de ser ' + fromTo(SheetFormat.ANSWERS));
    if (questionCount === null || answerCount === null) return null;
    const questions = [];
    for (let i = 1; i <= questionCount; i++) {
      const kind = p.contentKind('FormatPreguntes' + i, 'El format de la pregunta ' + i,
        'la pregunta ' + i + ' es mostra com a text');
      const answerKind = p.contentKind('FormatRespostes' + i, 'El format de les respostes de la pregunta ' + i,
        'les respostes es mostren com a text');
      const content = p.required('ContingutPreguntes' + i);
      let file = p.required('FitxersPreguntes' + i);
      if (kind === SheetFormat.CONTENT.text) file = '';
      else {
        if (file === '' && p.has('FitxersPreguntes' + i)) {
          p.problems.push('La pregunta ' + i + ' no diu quin fitxer mostra (FitxersPreguntes' + i + ' és buit).');
        }
      }
      const answers = [];
      for (let a = 0; a < answerCount; a++) answers.push(p.required('ContingutRespostes' + LETTERS[a] + i));
      // The writers always write five, and a page without them is cut short.
      for (let a = answerCount; a < LETTERS.length; a++) p.needs('ContingutRespostes' + LETTERS[a] + i);
      questions.push({
        number: i,
        kind: kind,
        // An image or sound question left with the screen's lone blank has no caption.
        text: kind !== SheetFormat.CONTENT.text && content === ' ' ? '' : content,
        file: file,
        answerKind: answerKind,
        answers: answers,
        right: rightAnswer(p, i, answerCount),
      });
    }
    return {
      answerCount: answerCount, questions: questions,
      sounds: { correct: p.sound('SoCorrecte'), wrong: p.sound('SoIncorrecte'), end: p.sound('SoFi') },
    };
  }

  function readHiddenText(p) {
    if (!p.needs('NumParaules')) return null; // without it no word can be asked for
    const raw = p.needs('Textes') ? p.raw.textes : ''; // HiddenText decodes it with its breaks
    let wanted;
    const declared = p.integer('NumParaules');
    if (declared.value !== undefined && declared.value >= SheetFormat.HIDDEN_WORDS.min) wanted = declared.value;
    else {
      p.problems.push('El paràmetre NumParaules ha de ser un nombre ' + fromTo(SheetFormat.HIDDEN_WORDS) + ', i és ' +
        (declared.invalid !== undefined ? '«' + declared.invalid + '»' : declared.value) +
        '; es fan servir les paraules que hi ha.');
      wanted = 0;
      while (p.has('Paraules' + (wanted + 1))) wanted++;
    }
    if (wanted > MAX_WORDS) {
      p.problems.push('Hi ha ' + wanted + ' paraules amagades, i el màxim és ' + MAX_WORDS +
        '; només es fan servir les ' + MAX_WORDS + ' primeres.');
      wanted = MAX_WORDS;
    }
    const entries = [];
    for (let i = 1; i <= wanted; i++) {
      const hasWord = p.needs('Paraules' + i);
      if (!p.needs('Punters' + i) || !hasWord) continue;
      entries.push({ number: i, word: p.text('Paraules' + i), offsetText: p.raw[('Punters' + i).toLowerCase()] });
    }
    if (p.missing.length) return null;
    const built = HiddenText.build(raw, entries, p.problems);
    if (built.gaps.length === 0) p.problems.push('La fitxa no té cap paraula per amagar.');
    return {
      text: built.text, segments: built.segments, gaps: built.gaps,
      sounds: { correct: '', wrong: p.sound('SoIncorrecte'), end: p.sound('SoFi') },
    };
  }

  const READERS = { relacions: readRelation, test: readTest, text: readHiddenText };

  const UTF16 = 'Aquest fitxer està desat en UTF-16, i una fitxa és en Windows-1252 o UTF-8: ' +
    'cal desar-lo de nou en una d\'aquestes codificacions.';

  // UTF-16 by its byte-order mark, or without one: nearly all characters of a page are ASCII,
  // so one byte in each pair is zero.
  function isUtf16(bytes) {
    if ((bytes[0] === 0xff && bytes[1] === 0xfe) || (bytes[0] === 0xfe && bytes[1] === 0xff)) return true;
    const sniffed = Math.min(bytes.length, 512) & ~1;
    let even = 0;
    let odd = 0;
    for (let i = 0; i < sniffed; i += 2) {
      if (bytes[i] === 0) even++;
      if (bytes[i + 1] === 0) odd++;
    }
    // Zeros on both sides of the pairs make a binary file, not text.
    const pairs = sniffed / 2;
    return pairs >= 2 && Math.max(even, odd) * 4 > pairs * 3 && Math.min(even, odd) * 10 < pairs;
  }

  const utf8 = (function () {
    try {
      return typeof root.TextDecoder === 'function' ? new root.TextDecoder('utf-8', { fatal: true }) : null;
    } catch (e) {
      return null;
    }
  })();

  // The page's text, as the program reads it: a page saved again by a text editor as UTF-8 (with
  // a byte-order mark, or bytes that all make whole UTF-8 sequences) is read as UTF-8, a UTF-16
  // one is refused, any other is Windows-1252. ASCII reads the same either way.
  function toText(input) {
    if (typeof input === 'string') return { text: input };
    if (!(input instanceof ArrayBuffer || ArrayBuffer.isView(input))) return null;
    const bytes = Win1252.toBytes(input);
    const b0 = bytes[0];
    const b1 = bytes[1];
    if (isUtf16(bytes)) return { refused: UTF16 };
    if (utf8) {
      const marked = b0 === 0xef && b1 === 0xbb && bytes[2] === 0xbf;
      try {
        return { text: utf8.decode(marked ? bytes.subarray(3) : bytes) };
      } catch (e) {
        if (marked) return { text: new root.TextDecoder('utf-8').decode(bytes.subarray(3)) };
      }
    }
    return { text: Win1252.decode(bytes) };
  }

  function readText(text, result) {
    const applet = findTag(text, 'applet', 0, text.length);
    if (applet < 0) {
      result.problems.push(NOT_A_SHEET);
      return;
    }
    const tagEnd = text.indexOf('>', applet);
    const appletTagEnd = tagEnd < 0 ? text.length : tagEnd + 1;
    const cls = appletClass(text.slice(applet, appletTagEnd));
    result.title = readTitle(text, applet);
    if (!Object.prototype.hasOwnProperty.call(KINDS, cls)) {
      result.problems.push(NOT_A_SHEET);
      return;
    }
    result.kind = KINDS[cls];
    const params = readParams(text, appletTagEnd);
    // The page and its raw values, for a reader that needs them as written (the editor's).
    result.page = { text: text, values: params.values };
    const p = new Params(params.values, result.problems);
    const sheet = READERS[result.kind](p);
    // The first line says what happened, the next ones the details (the program words it so).
    if (params.cutShort || p.missing.length) {
      const details = params.cutShort ? 'No s\'acaba amb </APPLET>.'
        : p.missing.length === 1 ? 'Hi falta el paràmetre ' + p.missing[0] + '.'
          : 'Hi falten els paràmetres ' + p.missing.join(', ') + '.';
      result.problems.splice(0, result.problems.length, CUT_SHORT + '\n' + details);
      return;
    }
    if (sheet) {
      result.sheet = sheet;
      result.fatal = false;
    }
  }

  function read(input) {
    const result = { kind: null, title: '', problems: [], fatal: true, sheet: null };
    try {
      const page = toText(input);
      if (page === null) result.problems.push('No s\'ha pogut llegir el fitxer: no és text ni bytes.');
      else if (page.refused) result.problems.push(page.refused);
      else readText(page.text, result);
    } catch (e) {
      result.problems.push('No s\'ha pogut llegir la fitxa per un error inesperat: ' +
        (e && e.message ? e.message : String(e)) + '.');
      result.fatal = true;
      result.sheet = null;
    }
    return result;
  }

  return { read: read, isUtf16: isUtf16 };
});
