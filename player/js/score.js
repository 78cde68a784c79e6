// The one score rule of the three kinds: the items right at the first try out
// of all of them, as a whole percent with halves rounded up (1 of 8 is 13).
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'Score', [], function () {
  'use strict';

  // In whole numbers, so that 12.5 is never 12.499… on the way.
  function percent(firstTry, total) {
    const n = Math.max(0, Math.floor(Number(firstTry) || 0));
    const d = Math.floor(Number(total) || 0);
    if (d <= 0) return 0;
    return Math.floor((200 * Math.min(n, d) + d) / (2 * d));
  }

  return { percent: percent };
});
