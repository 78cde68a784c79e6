// The record's ranges and the check each writer runs before it writes a page: the same
// refusals, in the same order and words, as the desktop's writers. relation(record),
// test(record) and hiddenText(record) give null for a record that can be written, else the
// reason (the text the desktop puts after the file's name). A field left out holds its empty
// start, 0 or "". wordCount(record) is the number of hidden words: SeguentParaula − 1, or with
// no SeguentParaula the words Paraules holds.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'RecordCheck', ['SheetFormat'], function (root, needs) {
  'use strict';

  const F = needs.SheetFormat;
  const REFUSED = 'les dades de la fitxa no són vàlides: ';

  // A number field as the record holds it: left out, 0.
  function numberOf(value) {
    if (value === undefined || value === null) return 0;
    return typeof value === 'number' ? value : Number(value);
  }

  function slot(list, i) {
    return Array.isArray(list) ? list[i - 1] : undefined;
  }

  // A double as printf's %.15g writes it, which the desktop's messages use.
  function countText(value) {
    if (Number.isNaN(value)) return 'NaN (no és un nombre)';
    if (value === Infinity) return 'infinit';
    if (value === -Infinity) return 'menys infinit';
    if (value === 0) return '0';
    const scientific = value.toExponential(14);
    const e = scientific.indexOf('e');
    const exponent = Number(scientific.slice(e + 1));
    if (exponent < -4 || exponent >= 15) {
      const mantissa = scientific.slice(0, e).replace(/\.?0+$/, '');
      const digits = String(Math.abs(exponent));
      return mantissa + 'e' + (exponent < 0 ? '-' : '+') + (digits.length < 2 ? '0' : '') + digits;
    }
    return value.toFixed(14 - exponent).replace(/\.?0+$/, '');
  }

  function integerText(value) {
    return String(value);
  }

  function wholeCount(field, value, low, high) {
    if (value >= low && value <= high && value === Math.trunc(value)) return null;
    return field + ' val ' + countText(value) + ' i ha de ser un nombre enter de ' + low + ' a ' + high;
  }

  // A 16-bit field of the desktop's record: a whole number in range. A fraction cannot stand in
  // the desktop's field, and is refused here with the same words.
  function range(field, value, low, high) {
    if (value >= low && value <= high && Number.isInteger(value)) return null;
    return field + ' val ' + integerText(value) + ' i ha de ser de ' + low + ' a ' + high;
  }

  function kind(field, value) {
    if (F.isContentKind(value)) return null;
    return field + ' val ' + integerText(value) + ' i ha de ser ' + F.CONTENT.text + ' (text), ' +
      F.CONTENT.image + ' (imatge) o ' + F.CONTENT.sound + ' (so)';
  }

  function refused(fault) {
    return fault === null ? null : REFUSED + fault;
  }

  function relationFault(record) {
    return wholeCount('NumBotons', numberOf(record.NumBotons), F.PAIRS.min, F.PAIRS.max) ||
      kind('ContingutEsquerra', numberOf(record.ContingutEsquerra)) ||
      kind('ContingutDreta', numberOf(record.ContingutDreta));
  }

  function testFault(record) {
    const questions = numberOf(record.NumPreguntes);
    const fault = wholeCount('NumPreguntes', questions, F.QUESTIONS.min, F.QUESTIONS.max) ||
      range('NumRespostes', numberOf(record.NumRespostes), F.ANSWERS.min, F.ANSWERS.max);
    if (fault) return fault;
    for (let i = 1; i <= questions; i++) {
      const wrong = kind('FormatPreguntes' + i, numberOf(slot(record.FormatPreguntes, i))) ||
        kind('FormatRespostes' + i, numberOf(slot(record.FormatRespostes, i)));
      if (wrong) return wrong;
    }
    return null;
  }

  // SeguentParaula, the next free slot, one past the words hidden.
  function nextWord(record) {
    if (record.SeguentParaula !== undefined && record.SeguentParaula !== null) {
      return numberOf(record.SeguentParaula);
    }
    return (Array.isArray(record.Paraules) ? record.Paraules.length : 0) + 1;
  }

  function wordCount(record) {
    return nextWord(record) - 1;
  }

  function hiddenTextFault(record) {
    const next = nextWord(record);
    const fault = range('SeguentParaula', next, 1, F.HIDDEN_WORDS.max + 1);
    if (fault) return fault + ' (de 0 a ' + F.HIDDEN_WORDS.max + ' paraules amagades)';
    for (let i = 1; i < next; i++) {
      const offset = numberOf(slot(record.Punters, i));
      if (offset < 0) return 'Punters' + i + ' val ' + integerText(offset) + ' i no pot ser negatiu';
    }
    return null;
  }

  return {
    PAIRS: F.PAIRS, QUESTIONS: F.QUESTIONS, ANSWERS: F.ANSWERS, HIDDEN_WORDS: F.HIDDEN_WORDS,
    relation: function (record) { return refused(relationFault(record)); },
    test: function (record) { return refused(testFault(record)); },
    hiddenText: function (record) { return refused(hiddenTextFault(record)); },
    wordCount: wordCount,
    numberOf: numberOf,
    slot: slot,
  };
});
