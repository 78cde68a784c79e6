// The hidden text: the text box, "Amagar" on a selection, "Treure" on a listed word, and the
// list of hidden words in the order hidden. Offsets count the text as the sheet holds it,
// each line break CR LF.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'TextEntryView', ['ViewKit', 'CrLfText', 'HiddenWordRule', 'SheetWriter'], function (root, needs) {
  'use strict';
  const { ViewKit, CrLfText, HiddenWordRule, SheetWriter } = needs;
  const el = ViewKit.el;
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
      const text = HiddenWordRule.boxText(box.value);
      if (text !== record.Textes) {
        record.Textes = text;
        record.NumSalts = SheetWriter.countLineBreaks(text);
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
      const refusal = HiddenWordRule.hideWord(record, box.value, box.selectionStart, box.selectionEnd - box.selectionStart);
      if (refusal) {
        ctx.refuse(refusal);
        return;
      }
      const hidden = record.Paraules[record.Paraules.length - 1];
      list.appendChild(el('option', { value: String(record.Paraules.length - 1), textContent: shownWord(hidden) }));
      ctx.changed();
      ctx.say('S\'ha amagat «' + shownWord(hidden) + '».');
    }

    function removeChosen() {
      const row = list.selectedIndex;
      const word = record.Paraules[row];
      const refusal = HiddenWordRule.removeWord(record, row);
      if (refusal) {
        ctx.refuse(refusal);
        return;
      }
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
          for (let k = moved.length - 1; k >= 0; k--) HiddenWordRule.removeWord(record, moved[k]);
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
