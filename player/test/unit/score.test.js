'use strict';
const test = require('node:test');
const assert = require('node:assert');
const Score = require('../../js/score.js');
const HiddenTextView = require('../../js/hidden-text-view.js');

const PERCENTS = [
  // [firstTry, total, percent, why]
  [1, 8, 13, 'a half rounds up (12.5)'],
  [3, 8, 38, 'a half rounds up (37.5)'],
  [1, 3, 33, 'a third rounds down'],
  [2, 3, 67, 'two thirds round up'],
  [1, 200, 1, '0.5 rounds up to 1'],
  [1, 201, 0, 'just below a half'],
  [0, 4, 0, 'nothing right'],
  [4, 4, 100, 'everything right'],
  [0, 0, 0, 'nothing to score is not a division by zero'],
  [9, 8, 100, 'never above a whole'],
];

for (const [firstTry, total, expected, why] of PERCENTS) {
  test('percent(' + firstTry + ', ' + total + ') is ' + expected + ': ' + why, function () {
    assert.strictEqual(Score.percent(firstTry, total), expected);
  });
}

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
