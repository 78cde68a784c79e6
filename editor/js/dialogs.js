// The editor's questions and messages, as modal dialogs the keyboard and screen readers reach:
// a message with D'acord, a question with Sí and No, a text with D'acord and Cancel·la. Each
// gives a Promise; while one is open nothing behind it can be used. Where the browser has no
// <dialog>, a plain box with the same roles stands in.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'Dialogs', ['ViewKit'], function (root, needs) {
  'use strict';
  const { ViewKit } = needs;
  const el = ViewKit.el;
  const APP_TITLE = 'GENERACIÓ DE FITXES HTML';

  let count = 0;

  // Shows a box with title, text and the controls that build(close) makes; close(value)
  // resolves the Promise. Escape closes it with onEscape's value. The focus goes back where it
  // was, unless the caller moves it.
  function show(title, text, build, onEscape) {
    const doc = root.document;
    const before = doc.activeElement;
    count += 1;
    const titleId = 'dialeg-titol-' + count;
    const textId = 'dialeg-text-' + count;
    const native = typeof root.HTMLDialogElement === 'function' &&
      typeof root.HTMLDialogElement.prototype.showModal === 'function';
    const box = el(native ? 'dialog' : 'div', { className: 'dialeg', attrs: {
      role: 'alertdialog', 'aria-modal': 'true', 'aria-labelledby': titleId, 'aria-describedby': textId } });
    return new Promise(function (resolve) {
      let done = false;
      const close = function (value) {
        if (done) return;
        done = true;
        if (native && box.open) box.close();
        box.remove();
        if (!native && shade) shade.remove();
        if (before && typeof before.focus === 'function' && doc.contains(before)) before.focus();
        resolve(value);
      };
      const controls = build(close);
      box.appendChild(el('h2', { id: titleId, className: 'dialeg-titol', textContent: title || APP_TITLE }));
      box.appendChild(el('p', { id: textId, className: 'dialeg-text', textContent: text }));
      controls.fields.forEach(function (f) { box.appendChild(f); });
      box.appendChild(el('div', { className: 'dialeg-botons' }, controls.buttons));
      box.addEventListener('keydown', function (event) {
        if (event.key === 'Escape') {
          event.preventDefault();
          close(onEscape);
        } else if (event.key === 'Tab' && !native) {
          // Keep the focus inside the box.
          const all = box.querySelectorAll('button, input, a[href]');
          const first = all[0];
          const last = all[all.length - 1];
          if (event.shiftKey && doc.activeElement === first) { event.preventDefault(); last.focus(); }
          else if (!event.shiftKey && doc.activeElement === last) { event.preventDefault(); first.focus(); }
        }
      });
      let shade = null;
      if (native) {
        box.addEventListener('cancel', function (event) { event.preventDefault(); close(onEscape); });
        doc.body.appendChild(box);
        box.showModal();
      } else {
        shade = el('div', { className: 'ombra' });
        doc.body.appendChild(shade);
        doc.body.appendChild(box);
      }
      controls.focus.focus();
    });
  }

  // fields: what the box shows under the text, such as a link to follow.
  function message(text, fields) {
    return show('', text, function (close) {
      const ok = ViewKit.button('D\'acord', function () { close(); });
      return { fields: fields || [], buttons: [ok], focus: ok };
    }, undefined);
  }

  // true for Sí; Sí holds the focus, as it is the default answer.
  function askYesNo(text, title) {
    return show(title, text, function (close) {
      const yes = ViewKit.button('Sí', function () { close(true); });
      const no = ViewKit.button('No', function () { close(false); });
      return { fields: [], buttons: [yes, no], focus: yes };
    }, false);
  }

  // The text given, or null for Cancel·la; Enter in the box is D'acord.
  function askText(prompt, title, defaultText) {
    return show(title, prompt, function (close) {
      const input = el('input', { type: 'text', value: defaultText || '', className: 'dialeg-camp',
        attrs: { 'aria-label': prompt } });
      input.addEventListener('keydown', function (event) {
        if (event.key === 'Enter') { event.preventDefault(); close(input.value); }
      });
      const ok = ViewKit.button('D\'acord', function () { close(input.value); });
      const cancel = ViewKit.button('Cancel·la', function () { close(null); });
      setTimeout(function () { input.select(); }, 0);
      return { fields: [input], buttons: [ok, cancel], focus: input };
    }, null);
  }

  return { message: message, askYesNo: askYesNo, askText: askText, APP_TITLE: APP_TITLE };
});
