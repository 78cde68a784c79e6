// The one live region of the page: every reaction to a move is said there, as
// a short text with an icon in front (the icon is decoration; the words carry
// the meaning, so a screen reader says the same as the screen shows).
(function (root, factory) {
  'use strict';
  const api = factory(root);
  if (typeof module === 'object' && module.exports) module.exports = api;
  else (root.Fitxes = root.Fitxes || {}).Feedback = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function (root) {
  'use strict';

  const ICONS = { ok: '✓', error: '✗', info: 'i', end: '★' };

  // region: the element with role="status" that is already in the page.
  function create(region) {
    const doc = region.ownerDocument;
    let last = '';
    let toggle = false;

    function say(tone, text) {
      const icon = doc.createElement('span');
      icon.className = 'icona';
      icon.setAttribute('aria-hidden', 'true');
      icon.textContent = ICONS[tone] || ICONS.info;
      const words = doc.createElement('span');
      words.className = 'text';
      // The same words twice in a row would not be read again; a trailing
      // no-break space makes the second one a change.
      if (text === last) toggle = !toggle;
      else toggle = false;
      last = text;
      words.textContent = toggle ? text + '\u00a0' : text;
      region.className = 'avis avis-' + (ICONS[tone] ? tone : 'info');
      region.replaceChildren(icon, words);
    }

    function clear() {
      last = '';
      region.className = 'avis';
      region.replaceChildren();
    }

    return { say: say, clear: clear };
  }

  // Catalan count with its noun: "1 error", "3 errors", "0 errors".
  function count(n, one, many) {
    return n + ' ' + (n === 1 ? one : many);
  }

  return { create: create, count: count, ICONS: ICONS };
});
