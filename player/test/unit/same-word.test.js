'use strict';
const test = require('node:test');
const assert = require('node:assert');
const HiddenTextView = require('../../js/hidden-text-view.js');

// Letter case never counts unless asked; accents and the middle dot always do.
const WORDS = [
  // [typed, word, strict, same]
  ['ÉS', 'és', false, true],
  ['es', 'és', false, false],
  ['frança', 'França', false, true],
  ['Franca', 'França', false, false],
  ['L·L', 'l·l', false, true],
  ['l.l', 'l·l', false, false],
  ['frança', 'França', true, false],
  ['  e\u0301s ', 'és', false, true],
];

for (const [typed, word, strict, same] of WORDS) {
  test('«' + typed + '» ' + (same ? 'is' : 'is not') + ' «' + word + '»' + (strict ? ' when strict' : ''), function () {
    assert.strictEqual(HiddenTextView.sameWord(typed, word, strict), same);
  });
}
