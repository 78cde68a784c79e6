// The relation's pairs: what each column holds, and how many pairs, 2 to 6.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'RelationKindView', ['ViewKit', 'SheetFormat'], function (root, needs) {
  'use strict';
  const { ViewKit, SheetFormat } = needs;
  const C = SheetFormat.CONTENT;
  const KINDS = [{ value: C.text, text: 'Text' }, { value: C.image, text: 'Imatge' }, { value: C.sound, text: 'So' }];

  function build(ctx) {
    const record = ctx.record;
    const frame = ViewKit.step(ctx.banner, 'Elegeix quin tipus de relació vols?',
      { back: ctx.back, cancel: ctx.cancel, confirm: confirm });
    const counts = [];
    for (let n = SheetFormat.PAIRS.min; n <= SheetFormat.PAIRS.max; n++) counts.push(String(n));
    const count = ViewKit.choiceList('Quantes parelles vols a la fitxa?', counts,
      record.NumBotons ? String(record.NumBotons) : '', function (value) {
        record.NumBotons = Number(value);
        ctx.changed();
      });
    const columns = ViewKit.el('div', { className: 'columnes' });
    [['Esquerra', 'ContingutEsquerra'], ['Dreta', 'ContingutDreta']].forEach(function (column) {
      columns.appendChild(ViewKit.optionGroup(column[0], column[1], KINDS, record[column[1]], function (value) {
        record[column[1]] = value;
        ctx.changed();
      }).row);
    });
    frame.body.appendChild(columns);
    frame.body.appendChild(count.row);

    function confirm() {
      record.NumBotons = Number(count.select.value);
      if (!record.NumBotons) {
        ctx.refuse('Has de triar quantes parelles vols a la fitxa!!');
        return;
      }
      record.ElementActual = 1;
      ctx.next();
    }

    return { root: frame.root, first: count.select };
  }

  return { build: build, CAPTION: 'Elegir tipus de Relació', KINDS: KINDS };
});
