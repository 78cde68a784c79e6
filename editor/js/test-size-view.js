// The test's size: how many questions, 1 to 20, with "+" and "-", and how many answers each.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'TestSizeView', ['ViewKit', 'SheetFormat'], function (root, needs) {
  'use strict';
  const { ViewKit, SheetFormat } = needs;
  const el = ViewKit.el;

  function build(ctx) {
    const record = ctx.record;
    const frame = ViewKit.step(ctx.banner, 'De quantes preguntes vols que consti el test?',
      { back: ctx.back, cancel: ctx.cancel, confirm: confirm });
    const shown = el('output', { className: 'comptador', textContent: String(record.NumPreguntes),
      attrs: { 'aria-live': 'polite', 'aria-label': 'Preguntes' } });
    const step = function (by) {
      const next = record.NumPreguntes + by;
      if (next < SheetFormat.QUESTIONS.min || next > SheetFormat.QUESTIONS.max) return;
      record.NumPreguntes = next;
      shown.textContent = String(next);
      ctx.changed();
    };
    const more = ViewKit.button('+', function () { step(1); }, 'pas-mes');
    const fewer = ViewKit.button('-', function () { step(-1); }, 'pas-menys');
    more.setAttribute('aria-label', 'Una pregunta més');
    fewer.setAttribute('aria-label', 'Una pregunta menys');
    frame.body.appendChild(el('div', { className: 'comptador-caixa' }, [shown, el('div', { className: 'passos' }, [more, fewer])]));
    const answers = [];
    for (let n = SheetFormat.ANSWERS.min; n <= SheetFormat.ANSWERS.max; n++) answers.push(String(n));
    const list = ViewKit.choiceList('Quantes respostes possibles vols que tingui cada pregunta?', answers,
      record.NumRespostes ? String(record.NumRespostes) : '', function (value) {
        record.NumRespostes = Number(value);
        ctx.changed();
      });
    frame.body.appendChild(list.row);

    function confirm() {
      record.NumRespostes = Number(list.select.value);
      if (!record.NumRespostes) {
        ctx.refuse('Has d\'elegir quantes respostes possibles vols per cada pregunta!!');
        return;
      }
      record.ElementActual = 1;
      ctx.next();
    }

    return { root: frame.root, first: more };
  }

  return { build: build, CAPTION: 'ELEGIR TIPUS TEST' };
});
