'use strict';
const test = require('node:test');
const assert = require('node:assert');
const Score = require('../../js/score.js');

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
