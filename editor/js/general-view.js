// The first step of every kind: the title, the sounds the sheet plays and the file name, with
// the program's two checks and messages; Enter goes from box to box, round to the title.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'GeneralView', ['ViewKit', 'SheetFormat', 'SheetSave'], function (root, needs) {
  'use strict';
  const { ViewKit, SheetFormat, SheetSave } = needs;

  const THREE_SOUNDS = [
    { field: 'SoCorrecte', text: 'So quan encertes la resposta:' },
    { field: 'SoIncorrecte', text: 'So quan falles la resposta:' },
    { field: 'SoFi', text: 'So quan acabes la fitxa:' },
  ];
  const SOUNDS = {
    relacions: THREE_SOUNDS,
    test: THREE_SOUNDS,
    // The upper box is the sound of a correction with errors, the lower one without.
    text: [
      { field: 'SoIncorrecte', text: 'So quan corregeixes la fitxa i és incorrecta:' },
      { field: 'SoFi', text: 'So quan corregeixes la fitxa i és correcta:' },
    ],
  };

  // "So quan acabes la fitxa:" gives "del so quan acabes la fitxa".
  function pickedSound(prompt) {
    const s = prompt.replace(/:$/, '').trim();
    return 'del ' + s.charAt(0).toLowerCase() + s.slice(1);
  }

  // Enter in each box moves the focus to the next, the last back to the first.
  function chainEnter(boxes) {
    boxes.forEach(function (box, i) {
      box.addEventListener('keydown', function (event) {
        if (event.key === 'Enter') {
          event.preventDefault();
          boxes[(i + 1) % boxes.length].focus();
        }
      });
    });
  }

  // ctx: the road's context (see road.js).
  function build(ctx) {
    const record = ctx.record;
    const frame = ViewKit.step(ctx.banner, 'Dades generals de la fitxa',
      { back: ctx.back, cancel: ctx.cancel, confirm: confirm });
    const set = function (field) {
      return function (value) { record[field] = value; ctx.changed(); };
    };
    const title = ViewKit.textField('Títol de la fitxa:', record.TitolFitxa, set('TitolFitxa'));
    frame.body.appendChild(title.row);
    const sounds = SOUNDS[ctx.kind].map(function (sound) {
      const picker = ViewKit.button('...', function () {
        ctx.pickMedia(SheetFormat.CONTENT.sound).then(function (name) {
          if (name === null) return;
          box.input.value = name;
          set(sound.field)(name);
        });
      }, 'tria');
      picker.setAttribute('aria-label', 'Selecciona el fitxer ' + pickedSound(sound.text));
      const box = ViewKit.textField(sound.text, record[sound.field], set(sound.field), { picker: picker });
      frame.body.appendChild(box.row);
      return box;
    });
    let saveAs = null;
    if (SheetSave.canPick()) {
      // Picked once, the file is written in place at every later save.
      saveAs = ViewKit.button('...', function () {
        SheetSave.pickFile(record.NomFitxer).then(function (handle) {
          if (!handle) return;
          ctx.draft.fileHandle = handle;
          file.input.value = handle.name;
          set('NomFitxer')(handle.name);
        });
      }, 'tria');
      saveAs.setAttribute('aria-label', 'Selecciona el fitxer on es desarà la fitxa');
    }
    const file = ViewKit.textField('Fitxer on es desarà la fitxa:', record.NomFitxer, function (value) {
      // A name typed by hand is a download again.
      ctx.draft.fileHandle = null;
      set('NomFitxer')(value);
    }, { picker: saveAs });
    file.row.appendChild(ViewKit.el('p', { className: 'nota', id: 'nota-fitxer',
      textContent: 'En desar-la, la fitxa es baixa amb aquest nom.' }));
    file.input.setAttribute('aria-describedby', 'nota-fitxer');
    frame.body.appendChild(file.row);
    chainEnter([title.input].concat(sounds.map(function (s) { return s.input; }), [file.input]));

    function confirm() {
      if (title.input.value === '') {
        ctx.refuse('És obligatori escriure el títol de la fitxa!!!', title.input);
        return;
      }
      if (file.input.value === '') {
        ctx.refuse('És obligatori escriure el nom del fitxer!!!', file.input);
        return;
      }
      ctx.next();
    }

    return { root: frame.root, first: title.input };
  }

  return { build: build, CAPTIONS: { relacions: 'Elegir tipus de Relació', test: 'DADES GENERALS TEST', text: 'DADES GENERALS TEXT' } };
});
