// Playing a hidden-text sheet: each hidden word is a gap, all of one width
// (as wide as the longest word, so that a gap never gives its word away).
// "Comprova" checks every gap; right ones turn into text, wrong ones are
// marked and stay to be corrected.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'HiddenTextView', ['MediaView', 'Feedback'], function (root, needs) {
  'use strict';
  const { MediaView, Feedback } = needs;

  const BLOCK_CHARS = 4000;

  // Blanks around the word never count, and a run of blanks inside counts as
  // one (a word hidden across a line break is typed with a space); letter case
  // counts only when strict. Accents and the middle dot always count.
  function plain(text) {
    return String(text).trim().replace(/\s+/g, ' ').normalize('NFC');
  }

  function sameWord(typed, word, strict) {
    const a = plain(typed);
    const b = plain(word);
    if (strict) return a === b;
    return a.toLocaleLowerCase('ca') === b.toLocaleLowerCase('ca');
  }

  // Blocks not drawn yet take a guessed height; guessed from the first one
  // drawn, so that the page keeps still as blocks come into view.
  function guessBlockHeights(blocks) {
    const view = blocks[0].ownerDocument.defaultView;
    if (!view || !view.requestAnimationFrame) return;
    view.requestAnimationFrame(function () {
      const first = blocks[0];
      const chars = Number(first.dataset.chars);
      const height = first.getBoundingClientRect().height;
      if (!chars || !height) return;
      const perChar = height / chars;
      blocks.forEach(function (b) {
        b.style.containIntrinsicSize = 'auto ' + Math.max(1, Math.round(Number(b.dataset.chars) * perChar)) + 'px';
      });
    });
  }

  function render(container, sheet, ctx) {
    const doc = container.ownerDocument;
    const el = function (tag, className, text) { return MediaView.el(doc, tag, className, text); };
    const total = sheet.gaps.length;
    const gaps = [];
    let finished = false;
    let checks = 0;
    let errors = 0;
    const longest = sheet.gaps.reduce(function (n, g) { return Math.max(n, Array.from(g.word).length); }, 2);
    const widthFor = function (chars) { return 'calc(' + chars + 'ch + 1.6em)'; };

    const form = el('form', 'text-ocult');
    form.noValidate = true;
    form.setAttribute('aria-label', 'Text amb paraules amagades');
    form.appendChild(el('p', 'instruccions',
      'Escriu a cada buit la paraula que hi falta i prem «Comprova».'));

    const options = el('p', 'opcions');
    const strictLabel = el('label', 'opcio');
    const strict = el('input');
    strict.type = 'checkbox';
    strict.id = 'distingeix-majuscules';
    strictLabel.htmlFor = strict.id;
    strictLabel.appendChild(strict);
    strictLabel.appendChild(el('span', '', 'Distingeix majúscules i minúscules'));
    options.appendChild(strictLabel);
    form.appendChild(options);

    // Text segments go in as they are; white-space: pre-wrap keeps their
    // breaks. The text is cut at line breaks into blocks of some thousand
    // characters that the browser lays out only when they come into view
    // (content-visibility), so that a long text opens at once.
    const text = el('div', 'text');
    text.lang = 'ca';
    const parts = doc.createDocumentFragment();
    let block = null;
    let blockLength = 0;
    const blocks = [];
    function newBlock() {
      if (block) block.dataset.chars = String(blockLength);
      block = el('div', 'tros');
      blockLength = 0;
      blocks.push(block);
      parts.appendChild(block);
    }
    function addText(chunk) {
      while (blockLength + chunk.length > BLOCK_CHARS) {
        const cut = chunk.indexOf('\n', Math.max(0, BLOCK_CHARS - blockLength));
        if (cut < 0 || cut === chunk.length - 1) break;
        block.appendChild(doc.createTextNode(chunk.slice(0, cut + 1)));
        newBlock();
        chunk = chunk.slice(cut + 1);
      }
      block.appendChild(doc.createTextNode(chunk));
      blockLength += chunk.length;
    }
    newBlock();
    sheet.segments.forEach(function (segment) {
      if (segment.gap === undefined) {
        addText(segment.text);
        return;
      }
      const gap = sheet.gaps[segment.gap];
      const input = el('input', 'buit');
      input.type = 'text';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('autocapitalize', 'off');
      input.setAttribute('autocorrect', 'off');
      input.setAttribute('aria-label', 'Buit ' + (gaps.length + 1) + ' de ' + total);
      const width = Array.from(gap.word).length;
      input.style.width = widthFor(longest);
      // The wrapper carries the wrong mark, so that it is not told by colour alone.
      const place = el('span', 'buit-lloc');
      place.appendChild(input);
      const mark = el('span', 'marca-buit', '✗');
      mark.setAttribute('aria-hidden', 'true');
      place.appendChild(mark);
      input.addEventListener('input', function () {
        // Wider as the student types past the common width.
        input.style.width = widthFor(Math.max(longest, Array.from(input.value).length + 1));
        if (place.classList.contains('malament')) {
          place.classList.remove('malament');
          input.removeAttribute('aria-invalid');
        }
      });
      gaps.push({ word: gap.word, input: input, place: place, right: false, firstTry: false, first: null });
      block.appendChild(place);
      blockLength += width;
    });
    block.dataset.chars = String(blockLength);
    text.appendChild(parts);
    form.appendChild(text);
    if (!total) {
      // Nothing hidden (the problems above say why): the text only.
      form.removeChild(options);
      form.querySelector('.instruccions').remove();
      container.appendChild(form);
      return { first: function () { return null; }, dispose: function () {} };
    }

    const actions = el('div', 'accions');
    const button = el('button', 'boto principal', 'Comprova');
    button.type = 'submit';
    actions.appendChild(button);
    const score = el('p', 'marcador');
    actions.appendChild(score);
    form.appendChild(actions);
    const said = el('p', 'missatge');
    form.appendChild(said);
    ctx.feedback.showIn(said);

    function showScore() {
      const right = gaps.filter(function (g) { return g.right; }).length;
      score.textContent = 'Paraules encertades: ' + right + ' de ' + total;
    }

    function result(shown) {
      return {
        right: gaps.filter(function (g) { return g.right; }).length,
        total: total,
        firstTry: gaps.filter(function (g) { return g.firstTry; }).length,
        errors: errors,
        shown: shown,
      };
    }

    function correct() {
      if (finished) return;
      const hadFocus = doc.activeElement;
      let wrong = 0;
      let empty = 0;
      let firstWrong = null;
      checks += 1;
      play.moved();
      gaps.forEach(function (gap) {
        if (gap.right) return;
        if (checks === 1) gap.first = gap.input.value;
        if (sameWord(gap.input.value, gap.word, strict.checked)) {
          gap.firstTry = checks === 1;
          turnRight(gap);
          return;
        }
        if (!gap.input.value.trim()) empty += 1;
        wrong += 1;
        errors += 1;
        gap.place.classList.add('malament');
        gap.input.setAttribute('aria-invalid', 'true');
        if (!firstWrong) firstWrong = gap.input;
      });
      showScore();
      if (wrong === 0) {
        lockAll();
        play.end(result(0), 'Tot correcte!');
        ctx.audio.play(sheet.sounds.end);
        return;
      }
      const right = total - wrong;
      let message = Feedback.count(right, 'paraula correcta', 'paraules correctes') + ', ' +
        wrong + ' per corregir';
      if (empty) message += ' (' + Feedback.count(empty, 'buit', 'buits') + ' sense omplir)';
      ctx.feedback.say('error', message + '.');
      ctx.audio.play(sheet.sounds.wrong);
      // A gap that turned into text had the focus: go on at the first wrong one.
      if (hadFocus && !hadFocus.isConnected) (firstWrong || button).focus();
    }

    function turnRight(gap) {
      gap.right = true;
      gap.place.replaceWith(el('span', 'encertat', gap.word));
    }

    function lockAll() {
      finished = true;
      button.setAttribute('aria-disabled', 'true');
      strict.disabled = true;
    }

    // Each gap still open takes its word, marked as shown.
    function showSolution() {
      let shown = 0;
      gaps.forEach(function (gap) {
        if (gap.right) return;
        shown += 1;
        const word = el('span', 'mostrat', gap.word);
        word.appendChild(el('span', 'visually-hidden', ' (solució)'));
        gap.place.replaceWith(word);
      });
      lockAll();
      return result(shown);
    }

    // The text with blanks of one width (the key fills them in), and the
    // hidden words below in alphabetical order.
    function printable(key) {
      const page = el('section', 'imprimible text-imprimible');
      if (key) page.appendChild(el('h2', '', 'Solucions'));
      page.appendChild(el('p', 'instruccions', 'Escriu a cada buit la paraula que hi falta. Les paraules són a sota.'));
      const body = el('div', 'text-imprimible-cos');
      body.lang = 'ca';
      sheet.segments.forEach(function (segment) {
        if (segment.gap === undefined) body.appendChild(doc.createTextNode(segment.text));
        else if (key) body.appendChild(el('span', 'buit-imprimible ple', sheet.gaps[segment.gap].word));
        else body.appendChild(el('span', 'buit-imprimible', '\u00a0'));
      });
      page.appendChild(body);
      const bank = el('section', 'banc');
      bank.appendChild(el('h2', '', 'Paraules'));
      const words = sheet.gaps.map(function (g) { return g.word; })
        .sort(function (a, b) { return a.localeCompare(b, 'ca'); });
      const list = el('ul', 'banc-paraules');
      words.forEach(function (w) { list.appendChild(el('li', '', w)); });
      bank.appendChild(list);
      page.appendChild(bank);
      return page;
    }

    function state() {
      return {
        checks: checks, errors: errors, strict: strict.checked,
        gaps: gaps.map(function (gap) {
          return {
            right: gap.right, firstTry: gap.firstTry, marked: gap.place.classList.contains('malament'),
            first: gap.first, value: gap.input.value,
          };
        }),
      };
    }

    // Each gap in the text's order, with what was typed at the first "Comprova".
    function items() {
      return gaps.map(function (gap, k) {
        return {
          id: 'buit' + (k + 1),
          type: 'fill-in',
          tried: gap.first !== null,
          response: gap.first === null ? '' : plain(gap.first),
          pattern: plain(gap.word),
          result: gap.firstTry ? 'correct' : 'wrong',
        };
      });
    }

    // The kept gaps: right ones as text, the others with what they held, marked as they were.
    function restore(kept) {
      checks = kept.checks;
      errors = kept.errors;
      strict.checked = kept.strict;
      kept.gaps.forEach(function (k, i) {
        const gap = gaps[i];
        gap.first = k.first;
        gap.firstTry = k.firstTry;
        if (k.right) {
          turnRight(gap);
          return;
        }
        gap.input.value = k.value;
        gap.input.style.width = widthFor(Math.max(longest, Array.from(k.value).length + 1));
        if (k.marked) {
          gap.place.classList.add('malament');
          gap.input.setAttribute('aria-invalid', 'true');
        }
      });
      if (checks) play.moved();
    }

    const play = ctx.play({
      noun: ['paraula', 'paraules'], solution: showSolution, printable: printable, state: state, items: items,
    });
    form.appendChild(play.element);
    if (play.resume) restore(play.resume);

    form.addEventListener('submit', function (event) {
      event.preventDefault();
      correct();
    });

    showScore();
    container.appendChild(form);
    if (blocks.length > 1) guessBlockHeights(blocks);
    return {
      first: function () { return gaps.length ? gaps[0].input : null; },
      dispose: function () {},
    };
  }

  return { render: render, sameWord: sameWord };
});
