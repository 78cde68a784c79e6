// The hidden text: the text box, "Amagar" on a selection, "Treure" on a listed word, and the
// list of hidden words in the order hidden. Offsets count the text as the sheet holds it,
// each line break CR LF.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'TextEntryView', ['ViewKit', 'CrLfText', 'HiddenWordRule', 'SheetFormat'], function (root, needs) {
  'use strict';
  const { ViewKit, CrLfText, HiddenWordRule, SheetFormat } = needs;
  const el = ViewKit.el;
  const MAX_WORDS = SheetFormat.HIDDEN_WORDS.max;
  // Characters of a word its row shows: a word of megabytes in one row would stall the list.
  const LISTED = 256;

  function shownWord(word) {
    const line = CrLfText.toBox(word);
    if (line.length <= LISTED) return line;
    const cut = /[\ud800-\udbff]/.test(line[LISTED - 1]) ? LISTED - 1 : LISTED;
    return line.slice(0, cut) + '…';
  }

  // The words the text no longer holds where they were hidden: the opened sheet's text was
  // changed under them.
  function movedWords(record) {
    const moved = [];
    record.Paraules.forEach(function (word, i) {
      const offset = record.Punters[i];
      if (offset < 0 || record.Textes.substr(offset, word.length) !== word) moved.push(i);
    });
    return moved;
  }

  function build(ctx) {
    const record = ctx.record;
    const frame = ViewKit.step(ctx.banner, 'Escriu el text:', { back: ctx.back, cancel: ctx.cancel, confirm: create, confirmText: 'Crear Fitxa' });
    const heading = frame.root.querySelector('h2');
    heading.id = 'titol-text';
    const box = el('textarea', { className: 'text-ocult', value: CrLfText.toBox(record.Textes), spellcheck: false,
      attrs: { 'aria-labelledby': 'titol-text', 'aria-describedby': 'indicacio-amagar', rows: '10' } });
    let storing = 0;
    // The sheet's form of a long text is made once typing pauses, and again before any use.
    const store = function () {
      root.clearTimeout(storing);
      storing = 0;
      const text = CrLfText.toSheet(box.value);
      if (text !== record.Textes) {
        record.Textes = text;
        record.NumSalts = CrLfText.breaks(box.value);
        ctx.changed();
      }
    };
    box.addEventListener('input', function () {
      root.clearTimeout(storing);
      storing = root.setTimeout(store, box.value.length > 100000 ? 400 : 50);
    });
    box.addEventListener('blur', store);
    frame.body.appendChild(box);
    frame.body.appendChild(el('p', { id: 'indicacio-amagar', className: 'indicacio',
      textContent: 'Selecciona les paraules que vols ocultar prement el botó Amagar:' }));

    const list = el('select', { id: 'llista-paraules', size: 6, className: 'llista' });
    const fill = function () {
      list.textContent = '';
      record.Paraules.forEach(function (word, i) {
        list.appendChild(el('option', { value: String(i), textContent: shownWord(word) }));
      });
    };
    fill();
    const hide = ViewKit.button('Amagar', hideSelection, 'amagar');
    const remove = ViewKit.button('Treure', removeChosen, 'treure');
    frame.body.appendChild(el('div', { className: 'paraules' }, [
      el('div', { className: 'botons-paraules' }, [hide, remove]),
      el('div', { className: 'camp' }, [el('label', { htmlFor: 'llista-paraules', textContent: 'Llista de paraules amagades:' }), list]),
    ]));

    function hideSelection() {
      store();
      const text = box.value;
      const chosen = HiddenWordRule.trimSelection(text, box.selectionStart, box.selectionEnd - box.selectionStart);
      const picked = text.substr(chosen.start, chosen.length);
      const selected = CrLfText.toSheet(picked);
      const refusal = HiddenWordRule.check(picked, selected.length);
      if (refusal) {
        ctx.refuse(refusal);
        return;
      }
      if (record.Paraules.length >= MAX_WORDS) {
        ctx.refuse('No es poden amagar més de ' + MAX_WORDS + ' paraules!!!');
        return;
      }
      record.Paraules.push(selected);
      record.Punters.push(CrLfText.offsetOf(text, chosen.start));
      list.appendChild(el('option', { value: String(record.Paraules.length - 1), textContent: shownWord(selected) }));
      ctx.changed();
      ctx.say('S\'ha amagat «' + shownWord(selected) + '».');
    }

    function removeChosen() {
      const row = list.selectedIndex;
      if (row < 0 || row >= record.Paraules.length) {
        ctx.refuse('Selecciona a la llista la paraula que vols treure!!');
        return;
      }
      const word = record.Paraules[row];
      record.Paraules.splice(row, 1);
      record.Punters.splice(row, 1);
      fill();
      if (record.Paraules.length) list.selectedIndex = Math.min(row, record.Paraules.length - 1);
      ctx.changed();
      ctx.say('S\'ha tret «' + shownWord(word) + '».');
    }

    function create() {
      store();
      // Never a word at a wrong place in a changed sheet: the teacher sees which went.
      if (ctx.draft.opened) {
        const moved = movedWords(record);
        if (moved.length) {
          const names = moved.map(function (i) { return '«' + record.Paraules[i] + '»'; });
          for (let k = moved.length - 1; k >= 0; k--) {
            record.Paraules.splice(moved[k], 1);
            record.Punters.splice(moved[k], 1);
          }
          fill();
          ctx.changed();
          ctx.refuse('El text ha canviat i aquestes paraules ja no hi són on es van amagar; s\'han tret de la llista:\n' +
            names.join('\n') + '\nAmaga-les de nou si cal, i torna a prémer «Crear Fitxa».');
          return;
        }
      }
      if (record.Paraules.length === 0) {
        ctx.refuse('Com a mínim has d\'amagar una paraula!!!');
        return;
      }
      ctx.create();
    }

    return { root: frame.root, first: box };
  }

  return { build: build, CAPTION: 'Entrar text', movedWords: movedWords };
});
