// The three ways a made sheet reaches the class, as the program offers them: the player in a
// new tab, a one-file page, a SCORM package for Moodle. The player they embed is the shipped
// one, carried inside this page by the build; the media are the files chosen for the draft.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'ShareActions', ['Dialogs', 'SheetSave', 'ViewKit', 'SharedSheet', 'OnePage', 'ScormPackage'], function (root, needs) {
  'use strict';
  const { Dialogs, SheetSave, ViewKit, SharedSheet, OnePage, ScormPackage } = needs;
  const el = ViewKit.el;
  const PLAYER_FILES = 'player-files';
  const MISSING_PROMPT = 'Imatges i sons que no es troben:';
  const ALL_FOUND = 'Hi són totes les imatges i tots els sons.';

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

  function baseName(path) {
    return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
  }

  // The draft's file for a path the sheet names: the one kept under that path, else the one
  // picked with that file name (a sheet opened with its media beside it names their folder).
  function fileFor(media, written) {
    const exact = media.find(function (m) { return m.path === written; });
    if (exact) return exact;
    const name = baseName(written);
    return media.find(function (m) { return m.path === name; }) || null;
  }

  // What the sheet names that no page of it will show: not chosen, or no image or sound.
  function missingMedia(sheet) {
    const media = sheet.media || [];
    return SharedSheet.named(sheet.bytes).filter(function (named) {
      return !named.shareable || !fileFor(media, named.path);
    }).map(function (named) { return named.path; });
  }

  // sheet: { name, bytes, media: [{ path, type, blob }] } to what the builders take, each file
  // under every path the sheet names it by.
  function bundleOf(sheet) {
    const media = sheet.media || [];
    const wanted = SharedSheet.named(sheet.bytes).map(function (named) {
      return { path: named.path, file: fileFor(media, named.path) };
    }).filter(function (w) { return w.file; });
    return Promise.all(wanted.map(function (w) {
      return new root.Response(w.file.blob).arrayBuffer().then(function (buffer) {
        return { path: w.path, bytes: new Uint8Array(buffer), type: w.file.type || w.file.blob.type || '' };
      });
    })).then(function (given) {
      return { bytes: sheet.bytes, name: SheetSave.downloadName(sheet.name), media: given };
    });
  }

  // As the program lists them: a sheet naming a hundred missing files, or one pasted path of a
  // whole page, must not make a message taller than the screen.
  function warningText(warnings) {
    const MOST_LINES = 15;
    const LONGEST_LINE = 300;
    const lines = warnings.slice(0, MOST_LINES).map(function (w) {
      return w.length <= LONGEST_LINE ? w : w.slice(0, LONGEST_LINE) + '…';
    });
    if (warnings.length > MOST_LINES) lines.push('… i ' + (warnings.length - MOST_LINES) + ' avisos més.');
    return lines.join('\n');
  }

  function unavailable() {
    return Dialogs.message('Aquesta còpia de l\'editor no porta el reproductor de fitxes: obre fitxes-editor.html ' +
      'per provar o compartir la fitxa.');
  }

  function failed(error) {
    return Dialogs.message(error && error.message ? error.message : String(error));
  }

  // "Relacio1.html" gives "Relacio1-pagina.html": never the sheet's own name.
  function exportName(name, ending, extension) {
    const base = SheetSave.downloadName(name).replace(/\.[^.]*$/, '');
    return base + ending + '.' + extension;
  }

  // The media read and the warnings shown, before anything is made; resolves with the bundle,
  // or rejects with the refusal.
  function prepared(sheet) {
    return bundleOf(sheet).then(function (bundle) {
      const warnings = OnePage.warnings(bundle);
      if (!warnings.length) return bundle;
      return Dialogs.message(warningText(warnings)).then(function () { return bundle; });
    });
  }

  // The page goes to the tab as a blob: address; a browser that refused the tab gets a link
  // the teacher opens with a press of their own.
  function showInTab(bytes) {
    const url = root.URL.createObjectURL(new root.Blob([bytes], { type: 'text/html' }));
    const tab = root.open(url, '_blank');
    if (tab) return undefined;
    const link = el('a', { href: url, target: '_blank', rel: 'noopener', textContent: 'Obre la fitxa en una pestanya nova' });
    return Dialogs.message('El navegador no ha deixat obrir una pestanya nova.', [link]);
  }

  function preview(sheet, say) {
    const player = playerFiles();
    if (!player) return unavailable();
    return prepared(sheet).then(function (bundle) { return OnePage.build(player, bundle); })
      .then(function (bytes) {
        (say || noSay)('S\'ha obert la fitxa en una pestanya nova.');
        return showInTab(bytes);
      }).catch(failed);
  }

  function noSay() {}

  function savePage(sheet, say) {
    const player = playerFiles();
    if (!player) return unavailable();
    const name = exportName(sheet.name, '-pagina', 'html');
    return prepared(sheet).then(function (bundle) { return OnePage.build(player, bundle); }).then(function (bytes) {
      SheetSave.download(bytes, name);
      (say || noSay)('S\'ha desat la pàgina única ' + name + '.');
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

  // Resolves with { mark } (null for none), or undefined when the teacher gives up.
  function askPassMark(typed) {
    return Dialogs.askText('Percentatge d\'encerts per aprovar (de 0 a 100, buit per a cap)', 'NOTA PER APROVAR', typed).then(function (answer) {
      if (answer === null) return undefined;
      const mark = readPassMark(answer);
      if (mark !== undefined) return { mark: mark };
      const trimmed = answer.trim();
      const shown = trimmed.length > 40 ? trimmed.slice(0, 40) + '…' : trimmed;
      return Dialogs.message('El percentatge d\'encerts per aprovar «' + shown + '» no és vàlid: ha de ser un nombre ' +
        'enter de 0 a 100, o buit si no n\'hi ha cap.').then(function () { return askPassMark(answer); });
    });
  }

  function savePackage(sheet, say) {
    const player = playerFiles();
    if (!player) return unavailable();
    const name = exportName(sheet.name, '-scorm', 'zip');
    return askPassMark('').then(function (asked) {
      if (!asked) return undefined;
      return prepared(sheet).then(function (bundle) { return ScormPackage.build(player, bundle, asked.mark); })
        .then(function (bytes) {
          SheetSave.download(bytes, name, 'application/zip');
          (say || noSay)('S\'ha desat el paquet SCORM ' + name + '.');
        });
    }).catch(failed);
  }

  // The media the sheet names that will be missing, as the program's share screen lists them.
  function mediaList(sheet) {
    const missing = missingMedia(sheet);
    const prompt = el('p', { id: 'medis-que-falten', className: 'nota', textContent: missing.length ? MISSING_PROMPT : ALL_FOUND });
    if (!missing.length) return [prompt];
    return [prompt, el('ul', { className: 'medis', attrs: { 'aria-labelledby': 'medis-que-falten' } },
      missing.map(function (path) { return el('li', { textContent: path }); }))];
  }

  // The three buttons, each with what it is for, acting on sheet, and what it will lack.
  // say(text) tells the teacher what was done.
  function buttons(sheet, say) {
    const rows = [
      ['Prova-la al navegador', 'Per provar-la ara', preview],
      ['Desa una pàgina única…', 'Per enviar per correu, Drive o Classroom', savePage],
      ['Desa un paquet SCORM…', 'Per al Moodle (amb nota)', savePackage],
    ];
    const actions = rows.map(function (row, i) {
      const id = 'per-a-' + i;
      const button = ViewKit.button(row[0], function () { row[2](sheet, say); });
      button.setAttribute('aria-describedby', id);
      return el('div', { className: 'accio' }, [button, el('span', { id: id, className: 'nota', textContent: row[1] })]);
    });
    return el('div', { className: 'compartir' }, mediaList(sheet).concat(actions));
  }

  return { buttons: buttons, preview: preview, savePage: savePage, savePackage: savePackage, readPassMark: readPassMark,
    exportName: exportName, bundleOf: bundleOf, missingMedia: missingMedia, warningText: warningText, PLAYER_FILES: PLAYER_FILES };
});
