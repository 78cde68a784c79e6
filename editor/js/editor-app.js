// Starts the editor: the menu, the offer of a sheet left half made, a sheet opened to be
// changed, and one view at a time in the page's main element.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'EditorApp', ['Road', 'StartView', 'DraftStore', 'Dialogs', 'SheetRecord'], function (root, needs) {
  'use strict';
  const { Road, StartView, DraftStore, Dialogs, SheetRecord } = needs;
  const doc = root.document;

  const state = { draft: null, last: null };

  const host = {
    mount: function (view, first, caption) {
      const main = doc.getElementById('editor');
      main.textContent = '';
      main.appendChild(view);
      doc.title = caption ? caption + ' · Fitxes' : 'Fitxes · Editor';
      root.scrollTo(0, 0);
      if (first) first.focus();
    },
    menu: function () { showMenu(); },
    // Said once what was done is stored, so that what is heard is also kept.
    say: function (text) {
      DraftStore.settled().then(function () {
        const region = doc.getElementById('avis');
        region.textContent = '';
        region.textContent = text;
      });
    },
    made: function (made) {
      state.last = made;
      state.draft = null;
      DraftStore.saveLast(made);
      DraftStore.clearDraft();
      showMenu();
      host.say('S\'ha desat la fitxa ' + made.name + '.');
    },
  };

  function showMenu() {
    DraftStore.loadDraft().then(function (draft) {
      state.draft = draft || null;
      const built = StartView.build({ start: start, resume: resume, open: openFiles, say: host.say }, state);
      host.mount(built.root, built.first, '');
    });
  }

  function run(draft) {
    state.draft = draft;
    new Road.Road(host, draft).show(draft.step);
  }

  function start(kind) {
    run(Road.startDraft({ kind: kind, record: SheetRecord.create(kind) }));
  }

  function resume() {
    if (state.draft) run(state.draft);
  }

  function bytesOf(file) {
    return new root.Response(file).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  // The sheet among the files chosen (the first page), the others as its media.
  function openFiles(files) {
    const sheet = files.filter(function (f) { return /\.html?$/i.test(f.name); })[0] || files[0];
    const others = files.filter(function (f) { return f !== sheet; });
    return bytesOf(sheet).then(function (bytes) {
      const opened = SheetRecord.open(bytes, sheet.name);
      if (opened.error) return Dialogs.message(opened.error);
      const media = opened.media.map(function (m) {
        return { path: m.path, type: '', blob: new root.Blob([m.bytes]) };
      });
      others.forEach(function (f) { media.push({ path: f.name, type: f.type || '', blob: f }); });
      const draft = Road.startDraft({ kind: opened.kind, record: opened.record, media: media, opened: true });
      const go = function () { run(draft); };
      return opened.warnings.length ? Dialogs.message(opened.warnings.join('\n')).then(go) : go();
    }, function () {
      return Dialogs.message('No s\'ha pogut llegir el fitxer «' + sheet.name + '».');
    });
  }

  function begin() {
    Promise.all([DraftStore.loadDraft(), DraftStore.loadLast()]).then(function (found) {
      state.last = found[1] || null;
      const draft = found[0];
      if (!draft || !draft.record) {
        showMenu();
        return;
      }
      const title = draft.record.TitolFitxa || draft.record.NomFitxer;
      showMenu();
      Dialogs.askYesNo('Tens una fitxa a mig fer: «' + title + '». Vols continuar-la?', 'FITXA A MIG FER').then(function (yes) {
        if (yes) run(draft);
      });
    });
  }

  if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', begin, { once: true });
  else begin();

  return { state: state };
});
