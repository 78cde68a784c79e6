// Last line of defence: whatever goes wrong, the student sees a message in
// Catalan instead of a blank or half-drawn page. Loaded first, so that it also
// catches a player script that is missing or fails while loading.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'ErrorScreen', [], function (root) {
  'use strict';

  const shown = new Set();

  function describe(error) {
    if (!error) return '';
    if (typeof error === 'string') return error;
    if (error.message) return String(error.message);
    try {
      return String(error);
    } catch (e) {
      return '';
    }
  }

  // Adds one message box at the top of the page; the same message is shown once.
  function show(message, detail) {
    const doc = root.document;
    if (!doc) return;
    // Still in the head of the page: show it once the page is there.
    if (!doc.getElementById('contingut') && doc.readyState === 'loading') {
      doc.addEventListener('DOMContentLoaded', function () { show(message, detail); }, { once: true });
      return;
    }
    if (!doc.body) return;
    const key = message + '\n' + (detail || '');
    if (shown.has(key)) return;
    shown.add(key);
    let box = doc.getElementById('error-inesperat');
    if (!box) {
      box = doc.createElement('section');
      box.id = 'error-inesperat';
      box.className = 'problemes greu';
      box.setAttribute('role', 'alert');
      const heading = doc.createElement('h2');
      heading.textContent = 'Alguna cosa no ha anat bé';
      box.appendChild(heading);
      const main = doc.getElementById('contingut') || doc.body;
      main.insertBefore(box, main.firstChild);
    }
    const p = doc.createElement('p');
    p.textContent = message;
    if (detail) {
      const small = doc.createElement('span');
      small.className = 'detall';
      small.textContent = ' (' + detail + ')';
      p.appendChild(small);
    }
    box.appendChild(p);
    const loading = doc.querySelector('.carregant');
    if (loading) loading.remove();
  }

  function showUnexpected(error) {
    show("S'ha produït un error inesperat. Pots tornar a carregar la pàgina per tornar-hi.",
         describe(error));
  }

  function install() {
    if (!root.addEventListener) return;
    root.addEventListener('error', function (event) {
      const target = event.target;
      // A script or style sheet of the player that did not load: the event
      // comes to the window only in the capture phase and carries no error.
      if (target && target !== root && target.tagName) {
        if (target.tagName === 'SCRIPT' || target.tagName === 'LINK') {
          const name = target.getAttribute('src') || target.getAttribute('href') || '';
          show('Falta un fitxer del reproductor: «' + name +
               '». Copia la carpeta del reproductor sencera.');
        }
        return;
      }
      showUnexpected(event.error || event.message);
    }, true);
    root.addEventListener('unhandledrejection', function (event) {
      showUnexpected(event.reason);
    });
  }

  install();

  return { show: show, showUnexpected: showUnexpected, describe: describe };
});
