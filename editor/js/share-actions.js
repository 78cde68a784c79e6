// The three ways a made or opened sheet reaches the class, as the program offers them: the
// player in a new tab, a one-file page, a SCORM package for Moodle. The player they embed is
// the shipped one, carried inside this page by the build.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'ShareActions', ['Dialogs', 'SheetSave', 'ViewKit'], function (root, needs) {
  'use strict';
  const { Dialogs, SheetSave, ViewKit } = needs;
  const el = ViewKit.el;
  const PLAYER_FILES = 'player-files';

  // The shipped player's files by their path in its folder, or null in the page's source form.
  function playerFiles() {
    const block = root.document.getElementById(PLAYER_FILES);
    if (!block) return null;
    try {
      return JSON.parse(block.textContent);
    } catch (e) {
      return null;
    }
  }

  function builders() {
    const F = root.Fitxes || {};
    return { page: F.OnePage, package: F.ScormPackage };
  }

  // sheet: { name, bytes, media: [{ path, type, blob }] } to what the builders take.
  function bundleOf(sheet) {
    return Promise.all((sheet.media || []).map(function (m) {
      return new root.Response(m.blob).arrayBuffer().then(function (buffer) {
        return { path: m.path, bytes: new Uint8Array(buffer), type: m.type || m.blob.type || '' };
      });
    })).then(function (media) {
      return { bytes: sheet.bytes, name: SheetSave.downloadName(sheet.name), media: media };
    });
  }

  function unavailable() {
    return Dialogs.message('Aquesta còpia de l\'editor no porta el reproductor de fitxes: obre fitxes-editor.html ' +
      'per provar o compartir la fitxa.');
  }

  function failed(error) {
    return Dialogs.message(error && error.message ? error.message : String(error));
  }

  // "Relacio1.html" gives "Relacio1-pagina.html".
  function exportName(name, ending, extension) {
    const base = SheetSave.downloadName(name).replace(/\.[^.]*$/, '');
    return base + ending + '.' + extension;
  }

  function preview(sheet) {
    const player = playerFiles();
    const b = builders();
    if (!player || !b.page) return unavailable();
    // Opened now, while the click still allows a new tab; filled once the page is made.
    const tab = root.open('', '_blank');
    return bundleOf(sheet).then(function (bundle) { return b.page.build(player, bundle); }).then(function (bytes) {
      const url = root.URL.createObjectURL(new root.Blob([bytes], { type: 'text/html' }));
      if (tab) tab.location.href = url;
      else root.open(url, '_blank');
    }).catch(function (error) {
      if (tab) tab.close();
      return failed(error);
    });
  }

  function savePage(sheet) {
    const player = playerFiles();
    const b = builders();
    if (!player || !b.page) return unavailable();
    return bundleOf(sheet).then(function (bundle) { return b.page.build(player, bundle); }).then(function (bytes) {
      SheetSave.download(bytes, exportName(sheet.name, '-pagina', 'html'));
    }).catch(failed);
  }

  // The pass mark as typed: null for none, a whole number 0 to 100, or undefined when invalid.
  function readPassMark(typed) {
    const text = typed.trim();
    if (text === '') return null;
    if (!/^\d+$/.test(text)) return undefined;
    const mark = Number(text);
    return mark <= 100 ? mark : undefined;
  }

  function askPassMark(typed) {
    return Dialogs.askText('Percentatge d\'encerts per aprovar (de 0 a 100, buit per a cap)', 'NOTA PER APROVAR', typed)
      .then(function (answer) {
        if (answer === null) return undefined;
        const mark = readPassMark(answer);
        if (mark !== undefined) return { mark: mark };
        const shown = answer.trim().length > 40 ? answer.trim().slice(0, 40) + '…' : answer.trim();
        return Dialogs.message('La nota per aprovar «' + shown + '» no és vàlida: ha de ser un nombre enter de 0 a 100, ' +
          'o res si no n\'hi ha cap.').then(function () { return askPassMark(answer); });
      });
  }

  function savePackage(sheet) {
    const player = playerFiles();
    const b = builders();
    if (!player || !b.package) return unavailable();
    return askPassMark('').then(function (asked) {
      if (!asked) return undefined;
      return bundleOf(sheet).then(function (bundle) { return b.package.build(player, bundle, asked.mark); })
        .then(function (bytes) {
          SheetSave.download(bytes, exportName(sheet.name, '-scorm', 'zip'), 'application/zip');
        });
    }).catch(failed);
  }

  // The three buttons, each with what it is for, acting on sheet.
  function buttons(sheet) {
    const rows = [
      ['Prova-la al navegador', 'Per provar-la ara', preview],
      ['Desa una pàgina única…', 'Per enviar per correu, Drive o Classroom', savePage],
      ['Desa un paquet SCORM…', 'Per al Moodle (amb nota)', savePackage],
    ];
    return el('div', { className: 'compartir' }, rows.map(function (row, i) {
      const id = 'per-a-' + i;
      const button = ViewKit.button(row[0], function () { row[2](sheet); });
      button.setAttribute('aria-describedby', id);
      return el('div', { className: 'accio' }, [button, el('span', { id: id, className: 'nota', textContent: row[1] })]);
    }));
  }

  return { buttons: buttons, preview: preview, savePage: savePage, savePackage: savePackage, readPassMark: readPassMark,
    exportName: exportName, PLAYER_FILES: PLAYER_FILES };
});
