// "Crear Fitxa": the record, as far as the sheet's counts reach, written through the format's
// writer and given to the teacher; for a relation the orders drawn first, and then the further
// copies offered, each with new orders, as the program offers them.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'SheetMaking', ['SheetWriter', 'PairDraw', 'SheetSave', 'Dialogs'], function (root, needs) {
  'use strict';
  const { SheetWriter, PairDraw, SheetSave, Dialogs } = needs;

  const ARRAYS = {
    relacions: function (r) { return { count: r.NumBotons, fields: ['Esquerra', 'Dreta'] }; },
    test: function (r) {
      return { count: r.NumPreguntes, fields: ['FormatPreguntes', 'FormatRespostes', 'ContingutPreguntes', 'FitxersPreguntes',
        'ContingutRespostesA', 'ContingutRespostesB', 'ContingutRespostesC', 'ContingutRespostesD', 'ContingutRespostesE',
        'RespostaBona'] };
    },
    text: function () { return { count: Infinity, fields: [] }; },
  };

  // The record the writer is given: its arrays cut to the sheet's count, what later slots of an
  // earlier, larger sheet hold left out.
  function writtenRecord(kind, record) {
    const copy = Object.assign({}, record);
    const arrays = ARRAYS[kind](record);
    arrays.fields.forEach(function (field) { copy[field] = record[field].slice(0, arrays.count); });
    if (kind === 'text') {
      copy.Paraules = record.Paraules.slice();
      copy.Punters = record.Punters.slice();
    }
    return copy;
  }

  const WRITERS = { relacions: 'relationSheet', test: 'testSheet', text: 'hiddenTextSheet' };

  // The sheet's bytes, with new orders for a relation; null and the reason shown when refused.
  function write(kind, record) {
    if (kind === 'relacions') {
      const orders = PairDraw.drawOrders(record.NumBotons, PairDraw.cryptoRandom());
      record.EsquerraAleatori = orders.left.slice();
      record.DretaAleatori = orders.right.slice();
    }
    try {
      return SheetWriter[WRITERS[kind]](writtenRecord(kind, record));
    } catch (error) {
      Dialogs.message(error && error.message ? error.message : String(error));
      return null;
    }
  }

  // Into the file picked for the draft, else a download under the name given.
  function give(draft, bytes, name) {
    if (draft.fileHandle && name === draft.record.NomFitxer) {
      return SheetSave.writeInto(draft.fileHandle, bytes).then(function (written) {
        if (written) return true;
        return Dialogs.message('No s\'ha pogut escriure el fitxer «' + draft.fileHandle.name +
          '»; es baixa com un fitxer nou.').then(function () {
          draft.fileHandle = null;
          SheetSave.download(bytes, name);
          return true;
        });
      });
    }
    SheetSave.download(bytes, name);
    return Promise.resolve(true);
  }

  function copyQuestion(number) {
    return 'Vols crear una ' + number + 'a fitxa amb les mateixes dades però amb un ordre diferent?';
  }

  // The copies of a relation sheet, from the 2nd, as long as the teacher says Sí.
  function offerCopies(draft, number) {
    return Dialogs.askYesNo(copyQuestion(number), 'REPETIR').then(function (yes) {
      if (!yes) return undefined;
      return Dialogs.askText('Quin nom vols donar al fitxer de la nova fitxa?', 'DEMANAR NOM',
        'Relacio' + number + '.htm').then(function (name) {
        // A copy given up on keeps its number for the next offer.
        if (!name) return offerCopies(draft, number);
        const bytes = write('relacions', draft.record);
        if (!bytes) return offerCopies(draft, number);
        SheetSave.download(bytes, name);
        return offerCopies(draft, number + 1);
      });
    });
  }

  // Resolves with { kind, name, title, bytes, media } once given, or null when refused.
  function make(draft) {
    const record = draft.record;
    const bytes = write(draft.kind, record);
    if (!bytes) return Promise.resolve(null);
    const made = { kind: draft.kind, name: record.NomFitxer, title: record.TitolFitxa, bytes: bytes,
      media: (draft.media || []).slice() };
    return give(draft, bytes, record.NomFitxer).then(function () {
      return draft.kind === 'relacions' ? offerCopies(draft, 2) : undefined;
    }).then(function () { return made; });
  }

  return { make: make, writtenRecord: writtenRecord, copyQuestion: copyQuestion };
});
