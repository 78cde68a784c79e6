// The player page: opens the sheet named by ?fitxa=, or lets the student choose
// files, and hands the sheet read to the view of its kind.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'App', [
  'ErrorScreen', 'SheetSource', 'SheetReader', 'AuDecoder', 'MediaPaths', 'Feedback', 'Score', 'Audio',
  'MediaSource', 'MediaView', 'PlayBar', 'RelationsView', 'TestView', 'HiddenTextView', 'ChooserView',
  'BundleSource', 'SheetFormat', 'PlayState', 'Scorm',
], function (root, F) {
  'use strict';

  const VIEWS = { relacions: 'RelationsView', test: 'TestView', text: 'HiddenTextView' };

  // Marks for the opening benchmark; harmless anywhere else.
  function mark(name) {
    if (root.performance && root.performance.mark) root.performance.mark(name);
  }

  function start(doc) {
    const main = doc.getElementById('contingut');
    const heading = doc.getElementById('titol');
    const subtitle = doc.getElementById('subtitol');
    const feedback = F.Feedback.create(doc.getElementById('avis'));
    const audio = F.Audio.create({ cannotStart: function (message) { feedback.say('info', message); } });
    const el = function (tag, className, text) { return F.MediaView.el(doc, tag, className, text); };
    let view = null;
    let bar = null;
    let media = null;
    let listing = null;
    const identities = new WeakMap();

    // The focus ring shows from the first key press on, also on a control
    // that a click or a script focused; a pointer hides it again.
    doc.addEventListener('keydown', function (event) {
      if (!event.altKey && !event.ctrlKey && !event.metaKey) doc.documentElement.classList.add('teclat');
    }, { capture: true });
    doc.addEventListener('pointerdown', function () {
      doc.documentElement.classList.remove('teclat');
    }, { capture: true });
    root.addEventListener('beforeprint', function () { if (bar) bar.beforePrint(); });
    // The next print from the browser's own menu is the worksheet again.
    root.addEventListener('afterprint', function () {
      const holder = main.querySelector('.impressio');
      if (holder) holder.replaceChildren();
    });

    ['pointerdown', 'keydown', 'touchstart'].forEach(function (type) {
      doc.addEventListener(type, audio.unlock, { capture: true, passive: true });
    });

    function setHeading(title, sub) {
      heading.textContent = title;
      subtitle.textContent = sub || '';
      doc.title = title === 'Fitxes' ? 'Fitxes' : title + ' · Fitxes';
    }

    function clear() {
      if (view && view.dispose) view.dispose();
      view = null;
      bar = null;
      audio.stop();
      feedback.clear();
      main.replaceChildren();
    }

    function problemsBox(result) {
      const box = el('section', 'problemes' + (result.fatal ? ' greu' : ''));
      if (result.fatal) box.setAttribute('role', 'alert');
      box.appendChild(el('h2', '', result.fatal ? 'Aquesta fitxa no es pot obrir' : 'Avisos sobre la fitxa'));
      const list = el('ul');
      // A problem's first line says what happened; the lines after it are details, folded.
      result.problems.forEach(function (text) {
        const cut = text.indexOf('\n');
        const item = el('li', '', cut < 0 ? text : undefined);
        if (cut >= 0) {
          item.appendChild(el('span', '', text.slice(0, cut)));
          const details = el('details');
          details.appendChild(el('summary', '', 'Detalls'));
          details.appendChild(el('p', '', text.slice(cut + 1)));
          item.appendChild(details);
        }
        list.appendChild(item);
      });
      if (result.fatal && !result.problems.length) list.appendChild(el('li', '', 'La fitxa no té cap exercici.'));
      box.appendChild(list);
      return box;
    }

    function message(text, serious) {
      const box = el('section', 'problemes' + (serious ? ' greu' : ''));
      box.setAttribute('role', 'alert');
      box.appendChild(el('p', '', text));
      return box;
    }

    // The page has nothing to play: only why.
    function showFailure(text) {
      clear();
      setHeading('No s\'ha pogut obrir la fitxa', '');
      main.appendChild(message(text, true));
    }

    // result: from SheetReader.read; source: MediaSource of its media;
    // name: what to call it when it has no title; back: returns to the list.
    function openSheet(result, source, name, back) {
      clear();
      if (media && media !== source) media.dispose();
      media = source;
      audio.use(source.loadBytes);
      const playable = !result.fatal && result.sheet && VIEWS[result.kind];
      setHeading(result.title || (result.kind ? 'Fitxa sense títol' : name || 'Fitxes'),
                 F.SheetFormat.KIND_NAMES[result.kind] || '');
      if (back) {
        const bar = el('nav', 'barra');
        bar.setAttribute('aria-label', 'Navegació');
        const button = el('button', 'boto', '← Torna a la llista');
        button.type = 'button';
        button.addEventListener('click', back);
        bar.appendChild(button);
        main.appendChild(bar);
      }
      if (result.problems.length || result.fatal) main.appendChild(problemsBox(result));
      if (!playable) return;
      const printHolder = el('div', 'impressio');
      const ctx = {
        media: source,
        audio: audio,
        feedback: feedback,
        // options: { noun, solution(), printable(key), state(), items() }; see PlayBar.
        // Returns the bar, with resume: the state a platform kept of this play, or null.
        play: function (options) {
          const lms = joinPlatform(result, options);
          bar = F.PlayBar.create({
            note: lms.note,
            doc: doc,
            feedback: feedback,
            printHolder: printHolder,
            print: function () { root.print(); },
            // The same sheet from its first state, in its own orders.
            restart: function () {
              openSheet(result, source, name, back);
              heading.focus();
            },
            ended: function (end) {
              const detail = Object.assign({ kind: result.kind }, end,
                                           { score: F.Score.percent(end.firstTry, end.total) });
              doc.dispatchEvent(new root.CustomEvent('fitxes:final', { detail: detail }));
            },
          }, options);
          return Object.assign({ resume: lms.resume }, bar);
        },
      };
      view = F[VIEWS[result.kind]].render(main, result.sheet, ctx);
      main.appendChild(printHolder);
      noteMissingSounds(result.sheet.sounds);
    }

    // A learning platform above the page hears of each play; it may hand back
    // where the last visit left and a line on how the play counts.
    function joinPlatform(result, options) {
      const session = F.Scorm.session();
      if (!session) return { resume: null, note: '' };
      try {
        if (!identities.has(result)) identities.set(result, F.PlayState.identity(result));
        return session.begin({
          id: identities.get(result), kind: result.kind, sheet: result.sheet,
          state: options.state, items: options.items,
        });
      } catch (e) {
        return { resume: null, note: '' };
      }
    }

    // The sounds of right, wrong and end have no place on the page: one
    // that cannot be found is named below the exercise.
    function noteMissingSounds(sounds) {
      const names = [sounds.correct, sounds.wrong, sounds.end].filter(function (name, i, all) {
        return name && name.trim() && all.indexOf(name) === i;
      });
      const shownView = view;
      Promise.all(names.map(function (name) { return audio.preload(name); })).then(function (ready) {
        const missing = names.filter(function (name, i) { return !ready[i].ok; });
        if (!missing.length || view !== shownView) return;
        const note = el('p', 'falten-sons');
        names.forEach(function (name, i) {
          if (ready[i].ok) return;
          note.appendChild(ready[i].missing ? F.MediaView.placeholder(doc, 'so', name)
                                            : F.MediaView.unplayable(doc, name, ready[i].message));
        });
        main.appendChild(note);
      });
    }

    function showChooser(note) {
      clear();
      setHeading('Fitxes', '');
      if (note) main.appendChild(note);
      F.ChooserView.render(main, function (fileList) { useFiles(F.SheetSource.fromFileList(fileList)); });
    }

    function showList(focusPath) {
      showChooser();
      const section = F.ChooserView.renderList(main, listing, openFromList);
      const buttons = Array.from(section.querySelectorAll('button.fitxa'));
      const index = listing.sheets.findIndex(function (item) { return item.entry.path === focusPath; });
      if (index >= 0 && buttons[index]) buttons[index].focus();
    }

    function openFromList(item) {
      const files = listing.files;
      openSheet(item.result, F.MediaSource.fromFiles(files, item.dir), item.name,
                listing.sheets.length > 1 || listing.fromFolder
                  ? function () { showList(item.entry.path); } : null);
      heading.focus();
    }

    // The player copied beside the sheets is no page of theirs: its
    // index.html is the one with js/app.js (js/fitxes.js, as installed) and
    // css/player.css next to it.
    function notPlayer(files) {
      const paths = new Set(files.map(function (f) { return f.path.toLowerCase(); }));
      return function (item) {
        const dir = item.dir ? item.dir.toLowerCase() + '/' : '';
        return !(item.name.toLowerCase() === 'index.html' &&
                 (paths.has(dir + 'js/app.js') || paths.has(dir + 'js/fitxes.js')) &&
                 paths.has(dir + 'css/player.css'));
      };
    }

    // files: [{ path, file }] chosen or dropped.
    async function useFiles(files) {
      clear();
      setHeading('Fitxes', '');
      main.appendChild(el('p', 'carregant', 'S\'estan llegint els fitxers…'));
      const found = await F.SheetSource.listSheets(files, F.SheetReader);
      const fromFolder = !!files.fromFolder;
      listing = { files: files, sheets: found.sheets, others: found.others.filter(notPlayer(files)),
                  fromFolder: fromFolder };
      if (found.sheets.length === 1 && !fromFolder) openFromList(found.sheets[0]);
      else showList();
    }

    async function openAddress(address) {
      setHeading('Fitxes', '');
      const loaded = await F.SheetSource.readFromUrl(address.url, F.SheetReader);
      mark('fitxes-llegida');
      if (loaded.error) {
        showFailure(loaded.error);
        return;
      }
      const name = F.SheetSource.nameOf(address.url);
      openSheet(loaded.result, F.MediaSource.fromUrl(address.url), name, null);
      mark('fitxes-mostrada');
    }

    function openBundle(bundle) {
      mark('fitxes-llegida');
      if (bundle.error) {
        showFailure(bundle.error);
        return;
      }
      openSheet(bundle.result, F.MediaSource.fromFiles(bundle.files, ''), bundle.name, null);
      mark('fitxes-mostrada');
    }

    // Dropping files or a folder anywhere on the page opens them.
    doc.addEventListener('dragover', function (event) {
      if (!event.dataTransfer || Array.from(event.dataTransfer.types || []).indexOf('Files') < 0) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      doc.body.classList.add('arrossegant');
    });
    doc.addEventListener('dragleave', function (event) {
      if (!event.relatedTarget) doc.body.classList.remove('arrossegant');
    });
    doc.addEventListener('drop', function (event) {
      doc.body.classList.remove('arrossegant');
      if (!event.dataTransfer || !event.dataTransfer.files || !event.dataTransfer.files.length) return;
      event.preventDefault();
      F.SheetSource.fromDrop(event.dataTransfer).then(useFiles);
    });

    // A one-file page opens the sheet it carries, as if the student had chosen it.
    const bundle = F.BundleSource.read(doc);
    const address = bundle ? null : F.SheetSource.addressFromQuery(root.location);
    if (bundle) openBundle(bundle);
    else if (address && address.url) openAddress(address);
    else if (address && address.error) {
      if (root.location.protocol === 'file:') showChooser(message(address.error, false));
      else showFailure(address.error);
    } else showChooser();

    return { openSheet: openSheet, useFiles: useFiles };
  }

  if (root.document) {
    const run = function () {
      try {
        start(root.document);
      } catch (error) {
        F.ErrorScreen.showUnexpected(error);
      }
    };
    // Last of index.html's scripts, the page is there to use; the shipped page's one script
    // stands in the head instead, and starts once the page is read.
    if (root.document.getElementById('avis') || root.document.readyState !== 'loading') run();
    else root.document.addEventListener('DOMContentLoaded', run);
  }

  return { start: start };
});
