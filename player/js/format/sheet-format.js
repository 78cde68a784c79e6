// The sheet format's own constants, named once: the applet class of each kind and the name the
// program gives it, what a member, a question or its answers hold, the letters of the answers,
// and how many of each a sheet has.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'SheetFormat', [], function () {
  'use strict';

  // Lower-case applet class, without ".class", to the kind of sheet.
  const KINDS = Object.freeze({ frelacio: 'relacions', ftest: 'test', ftext: 'text' });
  // As the program's menu names them.
  const KIND_NAMES = Object.freeze({ relacions: 'Fitxa de Relacions', test: 'Fitxa Test', text: 'Fitxa de Text ocult' });

  const CONTENT = Object.freeze({ text: 1, image: 2, sound: 3 });
  const CONTENT_KINDS = Object.freeze([CONTENT.text, CONTENT.image, CONTENT.sound]);

  function isContentKind(n) {
    return CONTENT_KINDS.indexOf(n) >= 0;
  }

  // The answers of a question, in order; RespostaBona names the right one by its letter.
  const ANSWER_LETTERS = 'ABCDE';

  const PAIRS = Object.freeze({ min: 2, max: 6 });
  const QUESTIONS = Object.freeze({ min: 1, max: 20 });
  const ANSWERS = Object.freeze({ min: 3, max: ANSWER_LETTERS.length });
  const HIDDEN_WORDS = Object.freeze({ min: 0, max: 100 });

  return {
    KINDS: KINDS, KIND_NAMES: KIND_NAMES, CONTENT: CONTENT, CONTENT_KINDS: CONTENT_KINDS, isContentKind: isContentKind,
    ANSWER_LETTERS: ANSWER_LETTERS, PAIRS: PAIRS, QUESTIONS: QUESTIONS, ANSWERS: ANSWERS,
    HIDDEN_WORDS: HIDDEN_WORDS,
  };
});
