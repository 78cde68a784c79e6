// The three sheets' pages, byte for byte as the desktop writes them: relationSheet(record),
// testSheet(record) and hiddenTextSheet(record) each give a Uint8Array. A record is a plain
// object with the desktop record's field names; an array holds slots 1 to N at 0 to N−1, and a
// field left out holds its empty start. Each writer runs RecordCheck first and throws an Error
// whose message is the refusal for a record the desktop would refuse.
//
// The writers are pure: a relation sheet writes the orders EsquerraAleatori and DretaAleatori
// hold (PairDraw draws them); a hidden text gives each lone line feed of Textes and of its words
// a CR first, moving the offsets after it, then marks its first NumSalts line feeds "~". The
// desktop sets NumSalts to the line breaks of the text as its box gives it, every break CR LF:
// countLineBreaks(text) counts them so (a CR LF, a lone CR or a lone LF, each one), and
// HiddenWordRule.boxText gives that text.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'SheetWriter', ['PageEncoding', 'RecordCheck'], function (root, needs) {
  'use strict';

  const Sink = needs.PageEncoding.Sink;
  const Check = needs.RecordCheck;
  const slot = Check.slot;
  const numberOf = Check.numberOf;

  const ZONE = 14;
  const CR = 13, LF = 10, BLANK = 32;
  const FRAME_INDENT = '        ';
  const PARAM_INDENT = FRAME_INDENT + FRAME_INDENT;
  const LETTERS = ['A', 'B', 'C', 'D', 'E'];

  // Heights. A relation row is 700/6 in single precision, as the applet's layout has used.
  const RELATION_BASE = 150;
  const RELATION_ROW = Math.fround(700 / 6);
  const FULL_ANSWER_BLOCK = 660, ANSWER_HEIGHT = 100, MAX_ANSWERS = 5;
  const QUESTION_GAP = 30, TEST_BASE = 200;
  const CHARACTERS_PER_LINE = 80, CHARACTERS_PER_EXTRA_LINE = 400, LINE_HEIGHT = 40, TEXT_BASE = 150;

  function textOf(value) {
    if (value === undefined || value === null) return '';
    return typeof value === 'string' ? value : String(value);
  }

  function integerText(value) {
    const n = numberOf(value);
    if (!Number.isFinite(n)) return '0';
    const whole = Math.trunc(n);
    return Number.isSafeInteger(whole) ? String(whole) : BigInt(whole).toString();
  }

  // A double rounded to 15 significant digits, ties to even, in plain decimal notation with a
  // point and no trailing zeros; worked out on its exact value.
  function realText(value) {
    if (!Number.isFinite(value) || value === 0) return '0';
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, Math.abs(value));
    const high = view.getUint32(0), low = view.getUint32(4);
    const biased = high >>> 20;
    let mantissa = (BigInt(high & 0xfffff) << 32n) | BigInt(low);
    if (biased !== 0) mantissa |= 1n << 52n;
    const exponent = (biased === 0 ? 1 : biased) - 1075;
    // value = digits × 10^−scale exactly
    let digits, scale;
    if (exponent >= 0) {
      digits = (mantissa << BigInt(exponent)).toString();
      scale = 0;
    } else {
      digits = (mantissa * 5n ** BigInt(-exponent)).toString();
      scale = -exponent;
    }
    if (digits.length > 15) {
      const cut = digits.length - 15;
      let kept = BigInt(digits.slice(0, 15));
      const rest = digits.slice(15);
      const half = '5' + '0'.repeat(rest.length - 1);
      if (rest > half || (rest === half && (kept & 1n) === 1n)) kept += 1n;
      digits = kept.toString() + '0'.repeat(cut);
      // a carry can add a digit; the zeros keep the value's place
    }
    let whole, fraction;
    if (scale >= digits.length) {
      whole = '0';
      fraction = '0'.repeat(scale - digits.length) + digits;
    } else {
      whole = digits.slice(0, digits.length - scale);
      fraction = digits.slice(digits.length - scale);
    }
    whole = whole.replace(/^0+(?=\d)/, '');
    fraction = fraction.replace(/0+$/, '');
    return (value < 0 ? '-' : '') + whole + (fraction ? '.' + fraction : '');
  }

  // One page, line by line, in print zones of 14 columns; a column counts bytes written.
  function Page(capacity) {
    this.sink = new Sink(capacity);
    this.column = 0;
  }

  Page.prototype.endLine = function () {
    const sink = this.sink;
    sink.reserve(2);
    sink.buf[sink.pos++] = CR;
    sink.buf[sink.pos++] = LF;
    this.column = 0;
  };

  Page.prototype.line = function (text) {
    this.sink.ascii(text);
    this.endLine();
  };

  Page.prototype.zoneMove = function () {
    this.column += this.sink.repeat(BLANK, ZONE - this.column % ZONE);
  };

  Page.prototype.opening = function (record, titleElement, appletClass, heightText) {
    this.line('<HTML>');
    this.line(FRAME_INDENT + '<HEAD>');
    this.line(PARAM_INDENT + titleElement);
    this.line(FRAME_INDENT + '</HEAD>');
    this.line('');
    this.column = this.sink.ascii(FRAME_INDENT + '<H1><CENTER><B>');
    this.zoneMove();
    this.column += this.sink.text(textOf(record.TitolFitxa), true, 0);
    this.zoneMove();
    this.line('</B></CENTER></H1>');
    this.line(FRAME_INDENT + '<HR SIZE=5>');
    this.line(FRAME_INDENT + '<APPLET CODE="' + appletClass + '" height=' + heightText + ' width=750>');
  };

  Page.prototype.number = function (name, numberText) {
    this.line(PARAM_INDENT + '<PARAM NAME=' + name + ' VALUE=' + numberText + '>');
  };

  Page.prototype.text = function (name, value, marks) {
    this.sink.ascii(PARAM_INDENT + '<PARAM NAME=' + name + ' VALUE="');
    this.sink.text(textOf(value), true, marks || 0);
    this.line('">');
  };

  Page.prototype.closing = function () {
    this.line(FRAME_INDENT + '</APPLET>');
    this.line('</HTML>');
    return this.sink.bytes().slice();
  };

  function checked(refusal) {
    if (refusal !== null) throw new Error(refusal);
  }

  function relationSheet(record) {
    checked(Check.relation(record));
    const pairs = numberOf(record.NumBotons);
    const page = new Page(4096);
    page.opening(record, '<TITLE> Fitxa de Relacions </TITLE>', 'FRelacio.class',
      realText(RELATION_BASE + pairs * RELATION_ROW));
    page.number('NumBotons', realText(pairs));
    page.text('SoCorrecte', record.SoCorrecte);
    page.text('SoIncorrecte', record.SoIncorrecte);
    page.text('SoFi', record.SoFi);
    page.number('ContingutEsquerra', integerText(record.ContingutEsquerra));
    page.number('ContingutDreta', integerText(record.ContingutDreta));
    for (let i = 1; i <= pairs; i++) {
      page.number('EsquerraAleatori' + i, integerText(slot(record.EsquerraAleatori, i)));
      page.number('DretaAleatori' + i, integerText(slot(record.DretaAleatori, i)));
    }
    for (let i = 1; i <= pairs; i++) {
      page.text('Esquerra' + i, slot(record.Esquerra, i));
      page.text('Dreta' + i, slot(record.Dreta, i));
    }
    return page.closing();
  }

  function testSheet(record) {
    checked(Check.test(record));
    const questions = numberOf(record.NumPreguntes);
    const answers = numberOf(record.NumRespostes);
    const answerBlock = FULL_ANSWER_BLOCK - (MAX_ANSWERS - answers) * ANSWER_HEIGHT;
    let height = questions * answerBlock;
    height += TEST_BASE;
    height += QUESTION_GAP * questions;
    const page = new Page(8192);
    page.opening(record, '<TITLE> Fitxa Test </TITLE>', 'FTest.class', realText(height));
    page.number('NumPreguntes', realText(questions));
    page.number('NumRespostes', integerText(answers));
    page.text('SoCorrecte', record.SoCorrecte);
    page.text('SoIncorrecte', record.SoIncorrecte);
    page.text('SoFi', record.SoFi);
    for (let i = 1; i <= questions; i++) {
      page.number('FormatPreguntes' + i, integerText(slot(record.FormatPreguntes, i)));
      page.number('FormatRespostes' + i, integerText(slot(record.FormatRespostes, i)));
      page.text('ContingutPreguntes' + i, slot(record.ContingutPreguntes, i));
      page.text('FitxersPreguntes' + i, slot(record.FitxersPreguntes, i));
      for (const letter of LETTERS) {
        page.text('ContingutRespostes' + letter + i, slot(record['ContingutRespostes' + letter], i));
      }
      page.text('RespostaBona' + i, slot(record.RespostaBona, i));
    }
    return page.closing();
  }

  // Where the text has a line feed without its CR; after: the text follows a CR.
  function hasLoneLineFeed(text, afterCr) {
    for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
      if (at === 0 ? !afterCr : text.charCodeAt(at - 1) !== CR) return true;
    }
    return false;
  }

  // Every lone line feed with a CR before it; added, if given, gets for each CR the position
  // just after its line feed in the text as it was.
  function crLfText(text, afterCr, added) {
    const parts = [];
    let done = 0;
    for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
      if (at === 0 ? afterCr : text.charCodeAt(at - 1) === CR) continue;
      parts.push(text.slice(done, at), '\r');
      done = at;
      if (added) added.push(at + 1);
    }
    parts.push(text.slice(done));
    return parts.join('');
  }

  // The number of added positions at or below offset.
  function upperBound(added, offset) {
    let lo = 0, hi = added.length;
    while (lo < hi) {
      const mid = (lo + hi) >>> 1;
      if (added[mid] <= offset) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  }

  function hiddenTextSheet(record) {
    checked(Check.hiddenText(record));
    const count = Check.wordCount(record);
    let text = textOf(record.Textes);
    const words = [];
    const offsets = [];
    for (let i = 1; i <= count; i++) {
      let word = textOf(slot(record.Paraules, i));
      const at = numberOf(slot(record.Punters, i));
      const afterCr = at > 0 && at <= text.length && text.charCodeAt(at - 1) === CR;
      if (hasLoneLineFeed(word, false)) word = crLfText(word, afterCr, null);
      words.push(word);
      offsets.push(at);
    }
    if (hasLoneLineFeed(text, false)) {
      const added = [];
      const length = text.length;
      text = crLfText(text, false, added);
      // A word that starts with the line feed keeps its offset and gains the CR; one past the
      // text points at nothing and is written as held.
      for (let i = 0; i < count; i++) {
        const offset = offsets[i];
        if (offset >= 0 && offset <= length) offsets[i] = offset + upperBound(added, offset);
      }
    }
    const length = text.length;
    const breaks = numberOf(record.NumSalts);
    const height = ((length / CHARACTERS_PER_LINE + breaks) + length / CHARACTERS_PER_EXTRA_LINE) *
      LINE_HEIGHT + TEXT_BASE;
    const page = new Page(length + 2048);
    page.opening(record, '<TITLE> Fitxa Text </TITLE>', 'FText.class', realText(height));
    page.number('NumParaules', integerText(count));
    page.text('Textes', text, breaks);
    page.text('SoFi', record.SoFi);
    page.text('SoIncorrecte', record.SoIncorrecte);
    for (let i = 1; i <= count; i++) {
      page.text('Paraules' + i, words[i - 1]);
      page.number('Punters' + i, integerText(offsets[i - 1]));
    }
    return page.closing();
  }

  // The line breaks of a text, each CR LF, lone CR or lone LF once: NumSalts as the desktop sets
  // it for the text its box holds.
  function countLineBreaks(text) {
    const s = textOf(text);
    let breaks = 0;
    for (let i = 0; i < s.length; i++) {
      const c = s.charCodeAt(i);
      if (c === CR) {
        breaks++;
        if (s.charCodeAt(i + 1) === LF) i++;
      } else if (c === LF) {
        breaks++;
      }
    }
    return breaks;
  }

  return {
    relationSheet: relationSheet,
    testSheet: testSheet,
    hiddenTextSheet: hiddenTextSheet,
    countLineBreaks: countLineBreaks,
    realText: realText,
    integerText: integerText,
  };
});
