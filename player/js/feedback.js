// The one live region of the page: every reaction to a move is said there, as
// a short text with an icon in front (the icon is decoration; the words carry
// the meaning, so a screen reader says the same as the screen shows). The
// region stays in the accessibility tree, hidden from sight; what it says is
// shown in the flow, next to what was checked, where it covers nothing.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'Feedback', [], function (root) {
  'use strict';

  const ICONS = { ok: '✓', error: '✗', info: 'i', end: '★' };
  const TONE_CLASSES = Object.keys(ICONS).map(function (tone) { return 'avis-' + tone; });

  // region: the element with role="status" that is already in the page.
  function create(region) {
    const doc = region.ownerDocument;
    let last = '';
    let toggle = false;
    let echo = null;

    function fill(target, tone, text) {
      const icon = doc.createElement('span');
      icon.className = 'icona';
      icon.setAttribute('aria-hidden', 'true');
      icon.textContent = ICONS[tone] || ICONS.info;
      const words = doc.createElement('span');
      words.className = 'missatge-text';
      words.textContent = text;
      target.classList.remove(...TONE_CLASSES);
      target.classList.add('avis-' + (ICONS[tone] ? tone : 'info'));
      target.replaceChildren(icon, words);
    }

    // shown: what the page shows, when it is less than what is said.
    function say(tone, text, shown) {
      // The same words twice in a row would not be read again; a trailing
      // no-break space makes the second one a change.
      if (text === last) toggle = !toggle;
      else toggle = false;
      last = text;
      fill(region, tone, toggle ? text + '\u00a0' : text);
      if (echo && echo.isConnected) fill(echo, tone, shown || text);
    }

    // Only the words go: the region itself stays, so that a screen reader
    // keeps watching it.
    function clear() {
      last = '';
      region.classList.remove(...TONE_CLASSES);
      region.replaceChildren();
      if (echo) echo.replaceChildren();
    }

    // target: where the page shows the messages (aria-hidden: the region says them).
    function showIn(target) {
      echo = target;
      if (echo) echo.setAttribute('aria-hidden', 'true');
    }

    return { say: say, clear: clear, showIn: showIn };
  }

  // Catalan count with its noun: "1 error", "3 errors", "0 errors".
  function count(n, one, many) {
    return n + ' ' + (n === 1 ? one : many);
  }

  // A view's context whose reactions say and play nothing: for moves made again
  // when a kept play comes back.
  function hushed(ctx) {
    const silent = function () {};
    return Object.assign({}, ctx, {
      feedback: { say: silent, clear: silent, showIn: silent },
      audio: Object.assign({}, ctx.audio, { play: function () { return Promise.resolve(); } }),
    });
  }

  return { create: create, count: count, hushed: hushed, ICONS: ICONS };
});
