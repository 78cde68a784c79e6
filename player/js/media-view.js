// The pieces that show a sheet's media: an image (its alternative text never
// gives the answer away), an "Escolta" button for a sound, and the visible
// placeholder that stands for a file that cannot be found.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'MediaView', [], function (root) {
  'use strict';

  function el(doc, tag, className, text) {
    const node = doc.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // The file's own name: the folders of the teacher's machine mean nothing to
  // the student (and are not theirs to see).
  function baseName(path) {
    const parts = String(path || '').trim().split(/[\\/]+/).filter(function (p) { return p; });
    return parts.length ? parts[parts.length - 1] : '';
  }

  function placeholder(doc, what, path) {
    const box = el(doc, 'span', 'falta');
    box.appendChild(el(doc, 'span', 'falta-icona', '?')).setAttribute('aria-hidden', 'true');
    const text = el(doc, 'span', 'falta-text', what === 'so' ? 'Falta el so: ' : 'Falta la imatge: ');
    text.appendChild(el(doc, 'span', 'falta-nom', baseName(path) || '(sense nom)'));
    box.appendChild(text);
    return box;
  }

  // Drawn, not a glyph: no font on the machine has to carry it.
  function speakerIcon(doc) {
    const ns = 'http://www.w3.org/2000/svg';
    const svg = doc.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', '0 0 24 24');
    svg.setAttribute('class', 'icona-so');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('focusable', 'false');
    const body = doc.createElementNS(ns, 'path');
    body.setAttribute('d', 'M3 9h4l5-4v14l-5-4H3z');
    body.setAttribute('fill', 'currentColor');
    const waves = doc.createElementNS(ns, 'path');
    waves.setAttribute('d', 'M15.5 8.5a5 5 0 0 1 0 7M18 6a8.5 8.5 0 0 1 0 12');
    waves.setAttribute('fill', 'none');
    waves.setAttribute('stroke', 'currentColor');
    waves.setAttribute('stroke-width', '2');
    waves.setAttribute('stroke-linecap', 'round');
    svg.appendChild(body);
    svg.appendChild(waves);
    return svg;
  }

  // number: the image's place among the sheet's images, for "Imatge N".
  function image(doc, media, path, number) {
    const box = el(doc, 'span', 'imatge');
    const label = 'Imatge ' + number;
    const url = media.imageUrl(path);
    if (!url) {
      box.appendChild(placeholder(doc, 'imatge', path));
      box.setAttribute('data-falta', '');
      return box;
    }
    const img = el(doc, 'img');
    img.alt = label;
    img.decoding = 'async';
    img.draggable = false;
    img.addEventListener('error', function () {
      img.replaceWith(placeholder(doc, 'imatge', path));
      box.setAttribute('data-falta', '');
    }, { once: true });
    img.src = url;
    box.appendChild(img);
    return box;
  }

  // A sound that is there but cannot be played: the reason, instead of "Falta".
  function unplayable(doc, path, reason) {
    const box = placeholder(doc, 'so', path);
    box.lastChild.textContent = reason;
    return box;
  }

  // A button that plays path; number tells it apart from the other sounds for
  // screen readers ("Escolta el so 2"). The sound is fetched and decoded at
  // once, so that a missing file shows before anyone presses the button.
  function listenButton(doc, audio, feedback, path, number) {
    const wrap = el(doc, 'span', 'escolta-amb-avis');
    const button = el(doc, 'button', 'boto escolta');
    button.type = 'button';
    button.setAttribute('aria-label', 'Escolta el so ' + number);
    button.appendChild(speakerIcon(doc));
    button.appendChild(el(doc, 'span', '', 'Escolta'));
    wrap.appendChild(button);
    let problem = '';
    audio.preload(path).then(function (ready) {
      if (ready.ok) return;
      problem = ready.message;
      wrap.appendChild(ready.missing ? placeholder(doc, 'so', path) : unplayable(doc, path, ready.message));
      wrap.setAttribute('data-falta', '');
    });
    button.addEventListener('click', function (event) {
      event.stopPropagation();
      if (problem) {
        feedback.say('info', problem);
        return;
      }
      audio.play(path);
    });
    return wrap;
  }

  return { el: el, image: image, listenButton: listenButton, placeholder: placeholder, unplayable: unplayable, baseName: baseName };
});
