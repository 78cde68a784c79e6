// What a question is, and what its answers are: text, an image or a sound.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'QuestionFormatView', ['ViewKit', 'RelationKindView'], function (root, needs) {
  'use strict';
  const { ViewKit, RelationKindView } = needs;

  function build(ctx) {
    const record = ctx.record;
    const q = record.ElementActual;
    const frame = ViewKit.step(ctx.banner, 'PREGUNTA ' + q, { back: ctx.back, cancel: ctx.cancel, confirm: ctx.next });
    const question = ViewKit.optionGroup('Quin format vols que tingui la pregunta ' + q + '?', 'pregunta',
      RelationKindView.KINDS, record.FormatPreguntes[q - 1], function (value) {
        record.FormatPreguntes[q - 1] = value;
        ctx.changed();
      });
    const answers = ViewKit.optionGroup('Quin format vols que tinguin les respostes?', 'respostes',
      RelationKindView.KINDS, record.FormatRespostes[q - 1], function (value) {
        record.FormatRespostes[q - 1] = value;
        ctx.changed();
      });
    question.row.classList.add('en-fila');
    answers.row.classList.add('en-fila');
    frame.body.appendChild(question.row);
    frame.body.appendChild(answers.row);
    const chosen = question.inputs.filter(function (i) { return i.checked; })[0] || question.inputs[0];
    return { root: frame.root, first: chosen };
  }

  return { build: build, CAPTION: 'TIPUS PREGUNTA' };
});
