// The road of a sheet, one step at a time as the program takes it: general data, kind and
// count, the pairs / the questions / the text, then "Crear Fitxa". Each step reads the record
// and writes it back as it is changed; the draft (the record, the chosen media, where the road
// stands) is stored at every change, and « Enrere goes one step back with everything kept.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'Road', ['Dialogs', 'DraftStore', 'MediaFiles', 'SheetMaking', 'GeneralView', 'RelationKindView', 'RelationPairView', 'TestSizeView', 'QuestionFormatView', 'QuestionEntryView', 'TextEntryView'], function (root, needs) {
  'use strict';
  const { Dialogs, DraftStore, MediaFiles, SheetMaking } = needs;

  const BANNERS = {
    relacions: 'GENERACIÓ DE FITXES HTML - RELACIONS',
    test: 'GENERACIÓ DE FITXES HTML - TEST',
    text: 'GENERACIÓ DE FITXES HTML - TEXT',
  };

  // Step name to its view and its window title.
  const STEPS = {
    dades: { view: needs.GeneralView, caption: function (kind) { return needs.GeneralView.CAPTIONS[kind]; } },
    tipus: { view: needs.RelationKindView },
    parella: { view: needs.RelationPairView },
    mida: { view: needs.TestSizeView },
    format: { view: needs.QuestionFormatView },
    pregunta: { view: needs.QuestionEntryView },
    text: { view: needs.TextEntryView },
  };
  const AFTER_GENERAL = { relacions: 'tipus', test: 'mida', text: 'text' };
  const NEXT = { tipus: 'parella', mida: 'format', format: 'pregunta' };

  const KEEP_NOTICE = 'La fitxa troba cada imatge i cada so pel nom del fitxer triat. ' +
    'Desa aquests fitxers a la mateixa carpeta que la fitxa, i copia\'ls amb ella.';

  // What of the draft is stored: all but the file picked to save into, kept for this visit.
  function stored(draft) {
    const copy = Object.assign({}, draft);
    delete copy.fileHandle;
    return copy;
  }

  // What the teacher has entered in the record, as one string: where the road stands and the
  // orders a save draws are no entry.
  function entries(record) {
    const copy = Object.assign({}, record);
    delete copy.ElementActual;
    delete copy.EsquerraAleatori;
    delete copy.DretaAleatori;
    return JSON.stringify(copy);
  }

  // A draft at the start of its road, remembering what it held then.
  function startDraft(fields) {
    return Object.assign({ step: 'dades', media: [], opened: false }, fields, { start: entries(fields.record) });
  }

  // Entered: the record differs from the road's start. A draft kept before its start was
  // remembered may hold anything, so it counts as entered.
  function entered(draft) {
    return typeof draft.start !== 'string' || entries(draft.record) !== draft.start;
  }

  // host: { mount(view root, first control, title), menu(), say(text) }.
  function Road(host, draft) {
    this.host = host;
    this.draft = draft;
  }

  Road.prototype.context = function () {
    const road = this;
    const draft = this.draft;
    return {
      kind: draft.kind,
      draft: draft,
      record: draft.record,
      banner: BANNERS[draft.kind],
      changed: function () { road.changed(); },
      next: function () { road.next(); },
      back: function () { road.back(); },
      cancel: function () { road.cancel(); },
      show: function (step) { road.show(step); },
      create: function () { road.create(); },
      say: function (text) { road.host.say(text); },
      // The message, then the focus to the box at fault, or back where it was.
      refuse: function (text, box) {
        return Dialogs.message(text).then(function () { if (box) box.focus(); });
      },
      pickMedia: function (kind) { return road.pickMedia(kind); },
    };
  };

  Road.prototype.changed = function () {
    DraftStore.saveDraft(stored(this.draft));
  };

  Road.prototype.show = function (step) {
    this.draft.step = step;
    const entry = STEPS[step];
    const built = entry.view.build(this.context());
    const caption = entry.caption ? entry.caption(this.draft.kind) : entry.view.CAPTION;
    this.host.mount(built.root, built.first, caption);
    DraftStore.saveDraft(stored(this.draft));
  };

  Road.prototype.next = function () {
    const step = this.draft.step;
    this.show(step === 'dades' ? AFTER_GENERAL[this.draft.kind] : NEXT[step]);
  };

  Road.prototype.back = function () {
    const record = this.draft.record;
    switch (this.draft.step) {
      case 'dades':
        this.host.menu();
        return;
      case 'parella':
        if (record.ElementActual > 1) {
          record.ElementActual -= 1;
          this.show('parella');
        } else this.show('tipus');
        return;
      case 'format':
        if (record.ElementActual > 1) {
          record.ElementActual -= 1;
          this.show('pregunta');
        } else this.show('mida');
        return;
      case 'pregunta':
        this.show('format');
        return;
      default:
        this.show('dades');
    }
  };

  // Once anything was entered, the teacher is asked before it is thrown away; No keeps it all.
  Road.prototype.cancel = function () {
    const road = this;
    const asked = entered(this.draft)
      ? Dialogs.askYesNo('Vols deixar aquesta fitxa? Es perdrà el que hi has escrit.', 'CANCEL·LAR')
      : Promise.resolve(true);
    return asked.then(function (leave) {
      if (!leave) return;
      DraftStore.clearDraft();
      road.host.menu();
    });
  };

  Road.prototype.pickMedia = function (kind) {
    const draft = this.draft;
    const road = this;
    return MediaFiles.pick(kind).then(function (file) {
      if (!file) return null;
      draft.media = MediaFiles.keep(draft.media || [], file);
      road.changed();
      if (draft.mediaNoticeShown) return file.name;
      draft.mediaNoticeShown = true;
      return Dialogs.message(KEEP_NOTICE).then(function () { return file.name; });
    });
  };

  Road.prototype.create = function () {
    const road = this;
    return SheetMaking.make(this.draft).then(function (made) {
      if (!made) return;
      road.host.made(made);
    });
  };

  return { Road: Road, stored: stored, startDraft: startDraft, entered: entered, BANNERS: BANNERS, STEPS: STEPS };
});
