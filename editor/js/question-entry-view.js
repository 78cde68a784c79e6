// One question's contents: its file for an image or sound question, its text, its answers and
// the right one. The last question's button makes the sheet.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'QuestionEntryView', ['ViewKit', 'SheetFormat'], function (root, needs) {
  'use strict';
  const { ViewKit, SheetFormat } = needs;
  const C = SheetFormat.CONTENT;
  const LETTERS = SheetFormat.ANSWER_LETTERS.split('');
  const QUESTION_TEXT_LIMIT = 50;
  // Text answers only: a file's name is never cut.
  const TEXT_ANSWER_LIMIT = 40;

  function kindWords(kind) {
    return kind === C.image ? 'de la imatge' : 'del so';
  }

  function build(ctx) {
    const record = ctx.record;
    const q = record.ElementActual;
    const at = q - 1;
    const kind = record.FormatPreguntes[at];
    const answerKind = record.FormatRespostes[at];
    const asked = record.NumRespostes;
    const last = record.NumPreguntes === q;
    const frame = ViewKit.step(ctx.banner, 'PREGUNTA ' + q,
      { back: ctx.back, cancel: ctx.cancel, confirm: confirm, confirmText: last ? 'Crear Fitxa' : 'Continuar »»' });

    // A box whose file can also be picked; field[at] holds it.
    const pickerFor = function (pickKind, field, what) {
      const picker = ViewKit.button('...', function () {
        ctx.pickMedia(pickKind).then(function (name) {
          if (name === null) return;
          picker.box.value = name;
          record[field][at] = name;
          ctx.changed();
        });
      }, 'tria');
      picker.setAttribute('aria-label', 'Selecciona el fitxer ' + kindWords(pickKind) + ' ' + what);
      return picker;
    };
    const setter = function (field) {
      return function (value) { record[field][at] = value; ctx.changed(); };
    };

    const chain = [];
    let file = null;
    if (kind !== C.text) {
      const picker = pickerFor(kind, 'FitxersPreguntes', 'de la pregunta');
      file = ViewKit.textField(kind === C.image ? 'Imatge de la pregunta:' : 'So de la pregunta:',
        record.FitxersPreguntes[at], setter('FitxersPreguntes'), { picker: picker });
      picker.box = file.input;
      frame.body.appendChild(file.row);
      chain.push(file.input);
    }
    const text = ViewKit.textField('Text associat a la pregunta:', record.ContingutPreguntes[at],
      setter('ContingutPreguntes'), { maxLength: QUESTION_TEXT_LIMIT });
    frame.body.appendChild(text.row);
    chain.push(text.input);

    const answers = LETTERS.slice(0, asked).map(function (letter) {
      const field = 'ContingutRespostes' + letter;
      let picker = null;
      if (answerKind !== C.text) picker = pickerFor(answerKind, field, 'de la resposta ' + letter);
      const box = ViewKit.textField('Resposta ' + letter + ':', record[field][at], setter(field),
        { maxLength: answerKind === C.text ? TEXT_ANSWER_LIMIT : 0, picker: picker });
      if (picker) {
        picker.box = box.input;
        box.row.appendChild(ViewKit.el('span', { className: 'nota', textContent: answerKind === C.image ? 'Fitxer de la imatge' : 'Fitxer del so' }));
      }
      box.row.classList.add('resposta');
      frame.body.appendChild(box.row);
      return box.input;
    });
    const right = ViewKit.choiceList('Selecciona la resposta correcta:', LETTERS.slice(0, asked),
      record.RespostaBona[at], function (value) {
        record.RespostaBona[at] = value;
        ctx.changed();
      });
    frame.body.appendChild(right.row);

    // Enter runs through the boxes, cycles through the answers, and reaches the right answer.
    const enter = function (from, to) {
      from.addEventListener('keydown', function (event) {
        if (event.key === 'Enter') {
          event.preventDefault();
          to.focus();
        }
      });
    };
    chain.forEach(function (box, i) { enter(box, i + 1 < chain.length ? chain[i + 1] : answers[0]); });
    answers.forEach(function (box, i) { enter(box, i + 1 < answers.length ? answers[i + 1] : right.select); });

    function refusal() {
      if (file && file.input.value === '') return 'Has d\'indicar el fitxer de la pregunta!!!';
      if (answers.some(function (box) { return box.value === ''; })) return 'S\'han d\'escriure totes les respostes!!!';
      if (right.select.value === '') return 'Has de seleccionar la resposta correcta!!';
      return '';
    }

    function confirm() {
      const message = refusal();
      if (message) {
        ctx.refuse(message);
        return;
      }
      // A text question saves no file, and the answers not asked are saved empty.
      record.FitxersPreguntes[at] = file ? file.input.value : '';
      record.ContingutPreguntes[at] = text.input.value;
      LETTERS.forEach(function (letter, i) {
        record['ContingutRespostes' + letter][at] = i < asked ? answers[i].value : '';
      });
      record.RespostaBona[at] = right.select.value;
      if (!last) {
        record.ElementActual = q + 1;
        ctx.show('format');
        return;
      }
      ctx.create();
    }

    return { root: frame.root, first: chain[0] };
  }

  return { build: build, CAPTION: 'ENTRAR DADES TEST' };
});
