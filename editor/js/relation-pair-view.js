// One pair of the relation: its left and right member, a text or the name of an image or sound
// file, as the column's kind says. The last pair's button makes the sheet.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'RelationPairView', ['ViewKit', 'SheetFormat'], function (root, needs) {
  'use strict';
  const { ViewKit, SheetFormat } = needs;
  const C = SheetFormat.CONTENT;

  const COLUMNS = [
    { field: 'Esquerra', kind: 'ContingutEsquerra', side: 'de l\'esquerra', where: 'a l\'esquerra', limit: 22 },
    { field: 'Dreta', kind: 'ContingutDreta', side: 'de la dreta', where: 'a la dreta', limit: 19 },
  ];

  function caption(column, kind) {
    if (kind === C.image) return 'Indica el fitxer de la imatge que sortirà ' + column.where + ' de la relació';
    if (kind === C.sound) return 'Indica el fitxer del so que sonarà ' + column.where + ' de la relació';
    return 'Escriu el text ' + column.side + ' de la relació';
  }

  // "el text", "la imatge", "el so": what a member of the kind is.
  function member(kind) {
    return kind === C.image ? 'la imatge' : kind === C.sound ? 'el so' : 'el text';
  }

  // Names only what is missing: "Has d'indicar el text de l'esquerra i la imatge de la dreta!!",
  // the kind said once when both columns are alike ("el text de l'esquerra i el de la dreta").
  function missingText(left, right, leftMissing, rightMissing) {
    const leftPart = member(left) + ' de l\'esquerra';
    const rightPart = member(right) + ' de la dreta';
    if (!leftMissing) return 'Has d\'indicar ' + rightPart + '!!';
    if (!rightMissing) return 'Has d\'indicar ' + leftPart + '!!';
    const second = left === right ? member(right).split(' ')[0] + ' de la dreta' : rightPart;
    return 'Has d\'indicar ' + leftPart + ' i ' + second + '!!';
  }

  function build(ctx) {
    const record = ctx.record;
    const pair = record.ElementActual;
    const last = record.NumBotons === pair;
    const frame = ViewKit.step(ctx.banner, 'ELEMENT ' + pair,
      { back: ctx.back, cancel: ctx.cancel, confirm: confirm, confirmText: last ? 'Crear Fitxa' : 'Continuar »»' });
    frame.body.appendChild(ViewKit.el('p', { className: 'indicacio', textContent: 'Escriu el contingut de la relació de l\'element ' + pair }));
    const row = ViewKit.el('div', { className: 'columnes' });
    const boxes = COLUMNS.map(function (column) {
      const kind = record[column.kind];
      let picker = null;
      if (kind !== C.text) {
        picker = ViewKit.button('...', function () {
          ctx.pickMedia(kind).then(function (name) {
            if (name === null) return;
            box.input.value = name;
            record[column.field][pair - 1] = name;
            ctx.changed();
          });
        }, 'tria');
        picker.setAttribute('aria-label', 'Selecciona el fitxer ' + (kind === C.image ? 'de la imatge ' : 'del so ') + column.side);
      }
      const box = ViewKit.textField(caption(column, kind), record[column.field][pair - 1], function (value) {
        record[column.field][pair - 1] = value;
        ctx.changed();
      }, { maxLength: kind === C.text ? column.limit : 0, picker: picker });
      row.appendChild(box.row);
      return box.input;
    });
    frame.body.appendChild(row);
    // Enter goes back and forth between the two members.
    boxes.forEach(function (box, i) {
      box.addEventListener('keydown', function (event) {
        if (event.key === 'Enter') {
          event.preventDefault();
          boxes[1 - i].focus();
        }
      });
    });

    function confirm() {
      // Only a box with no character at all is empty: blanks are a member.
      const leftMissing = boxes[0].value === '';
      const rightMissing = boxes[1].value === '';
      if (leftMissing || rightMissing) {
        ctx.refuse(missingText(record.ContingutEsquerra, record.ContingutDreta, leftMissing, rightMissing));
        return;
      }
      record.Esquerra[pair - 1] = boxes[0].value;
      record.Dreta[pair - 1] = boxes[1].value;
      if (!last) {
        record.ElementActual = pair + 1;
        ctx.show('parella');
        return;
      }
      ctx.create();
    }

    return { root: frame.root, first: boxes[0] };
  }

  return { build: build, CAPTION: 'Entrar Dades', missingText: missingText };
});
