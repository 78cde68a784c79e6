// Which selection of a text may be hidden, as the desktop's "Amagar" decides, and the hidden
// words kept as its text screen keeps them.
//
// check(selected, length): null, or the refusal to show. selected is the selection with each
// line break one character, length its length with each break two (CR LF); a blank (U+0020)
// anywhere refuses it first, then fewer than two characters, then a sign or letter of
// SPECIAL_CHARACTERS (the accented letters, ç and l·l are allowed).
// trimSelection(text, start, length): the selection without its leading and trailing blanks.
// boxText(text): the text as the box gives it, every line break (CR LF, CR or LF) CR LF: the
// Textes to store, and the text whose line breaks SheetWriter.countLineBreaks counts.
// hideWord(record, text, start, length): trims the selection of text (a text box's value, each
// break one character), checks it and appends it to Paraules, its offset in boxText(text) to
// Punters, and SeguentParaula one further; gives null, or the refusal with nothing changed.
// removeWord(record, row): takes the word of a 0-based row out, the later ones moving up.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'HiddenWordRule', ['RecordCheck'], function (root, needs) {
  'use strict';

  const Check = needs.RecordCheck;

  // Signs, figures and letters of other languages; the accented letters, ç and l·l are
  // Catalan's own and the player plays them.
  const SPECIAL_CHARACTERS = 'åÅæÆø£Ø®½¼«»©¢¥ãÃ¤ðßõÕµþÞ¯±¾¶§÷°¹³²';
  const SPECIAL = new Set(SPECIAL_CHARACTERS.split(''));
  const BLANK = ' ';

  const MESSAGES = Object.freeze({
    noSelection: 'Has de seleccionar una part del text!!!',
    blankInside: 'No hi pot haver espais en blanc dins de la paraula seleccionada!!!',
    tooShort: 'No es pot amagar una paraula tan petita!!!',
    specialCharacter: 'No es poden seleccionar paraules amb signes o lletres especials (°, £, ², æ, ø, etc.)!!',
    tooMany: 'No es poden amagar més de ' + Check.HIDDEN_WORDS.max + ' paraules!!!',
    noWordChosen: 'Selecciona a la llista la paraula que vols treure!!',
  });

  function check(selected, length) {
    const s = typeof selected === 'string' ? selected : '';
    if (s.length === 0) return MESSAGES.noSelection;
    if (s.indexOf(BLANK) >= 0) return MESSAGES.blankInside;
    if (length < 2) return MESSAGES.tooShort;
    for (let i = 0; i < s.length; i++) {
      if (s.charCodeAt(i) >= 0xa2 && SPECIAL.has(s[i])) return MESSAGES.specialCharacter;
    }
    return null;
  }

  function trimSelection(text, start, length) {
    let from = Math.max(0, Math.min(start, text.length));
    let to = Math.max(from, Math.min(from + length, text.length));
    const start0 = from;
    const end0 = to;
    while (from < to && text[from] === BLANK) from++;
    // Blanks alone are kept, so that the rule refuses them for their blank, as the desktop does.
    if (from === to) return { start: start0, length: end0 - start0 };
    while (text[to - 1] === BLANK) to--;
    return { start: from, length: to - from };
  }

  function boxText(text) {
    return String(text).replace(/\r\n|\r|\n/g, '\r\n');
  }

  function hideWord(record, text, start, length) {
    const chosen = trimSelection(text, start, length);
    const selected = text.substr(chosen.start, chosen.length);
    const word = boxText(selected);
    const refusal = check(selected, word.length);
    if (refusal !== null) return refusal;
    const count = Math.max(0, Check.wordCount(record));
    if (count >= Check.HIDDEN_WORDS.max) return MESSAGES.tooMany;
    const words = (Array.isArray(record.Paraules) ? record.Paraules : []).slice(0, count);
    const offsets = (Array.isArray(record.Punters) ? record.Punters : []).slice(0, count);
    while (offsets.length < count) offsets.push(0);
    while (words.length < count) words.push('');
    words.push(word);
    offsets.push(boxText(text.slice(0, chosen.start)).length);
    record.Paraules = words;
    record.Punters = offsets;
    record.SeguentParaula = count + 2;
    return null;
  }

  function removeWord(record, row) {
    const count = Math.max(0, Check.wordCount(record));
    if (!(row >= 0 && row < count) || !Number.isInteger(row)) return MESSAGES.noWordChosen;
    const words = (Array.isArray(record.Paraules) ? record.Paraules : []).slice(0, count);
    const offsets = (Array.isArray(record.Punters) ? record.Punters : []).slice(0, count);
    words.splice(row, 1);
    offsets.splice(row, 1);
    record.Paraules = words;
    record.Punters = offsets;
    record.SeguentParaula = count;
    return null;
  }

  return {
    SPECIAL_CHARACTERS: SPECIAL_CHARACTERS, MESSAGES: MESSAGES,
    check: check, trimSelection: trimSelection, boxText: boxText,
    hideWord: hideWord, removeWord: removeWord,
  };
});
