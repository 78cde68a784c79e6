// The editor's menu: the three kinds of sheet, a sheet opened to be changed, the sheet left
// half made, and the sheet made last with the three ways to share it.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'StartView', ['ViewKit', 'ShareActions', 'MediaFiles'], function (root, needs) {
  'use strict';
  const { ViewKit, ShareActions, MediaFiles } = needs;
  const el = ViewKit.el;

  const KIND_NAMES = { relacions: 'Fitxa de Relacions', test: 'Fitxa Test', text: 'Fitxa de Text ocult' };

  // actions: { start(kind), resume(), open(files), say(text) }; state: { draft, last }.
  function build(actions, state) {
    const body = el('div', { className: 'cos' });
    const section = el('section', { className: 'pas menu' }, [
      el('p', { className: 'banner', textContent: 'GENERACIÓ DE FITXES HTML' }),
      el('h2', { className: 'pregunta', textContent: 'Quina fitxa vols generar?', tabIndex: -1 }),
      body,
    ]);
    const kinds = el('div', { className: 'tipus-fitxa' }, Object.keys(KIND_NAMES).map(function (kind, i) {
      const b = ViewKit.button(KIND_NAMES[kind], function () { actions.start(kind); }, 'tipus');
      b.setAttribute('aria-keyshortcuts', String(i + 1));
      return b;
    }));
    body.appendChild(kinds);
    if (state.draft) {
      const title = state.draft.record.TitolFitxa || state.draft.record.NomFitxer;
      body.appendChild(ViewKit.button('Continua la fitxa a mig fer: «' + title + '»', actions.resume, 'continua'));
    }

    const id = 'obrir-fitxa';
    const chooser = el('input', { type: 'file', id: id, multiple: true, className: 'amagat',
      accept: MediaFiles.OPEN_ACCEPT });
    chooser.addEventListener('change', function () {
      const files = Array.prototype.slice.call(chooser.files || []);
      chooser.value = '';
      if (files.length) actions.open(files);
    });
    const open = ViewKit.button('Obrir una fitxa', function () { chooser.click(); }, 'obrir');
    open.setAttribute('aria-describedby', 'nota-obrir');
    body.appendChild(el('div', { className: 'obrir-fila' }, [open, chooser,
      el('p', { className: 'nota', id: 'nota-obrir', textContent: 'Tria la fitxa i, si vols, també les seves imatges i sons.' })]));

    if (state.last) {
      body.appendChild(el('div', { className: 'darrera' }, [
        el('h3', { textContent: 'Última fitxa desada: ' + state.last.name }),
        ShareActions.buttons(state.last, actions.say),
      ]));
    }
    // The digits press the kinds, as on the program's menu.
    section.addEventListener('keydown', function (event) {
      const index = ['1', '2', '3'].indexOf(event.key);
      if (index < 0 || event.target.tagName === 'INPUT') return;
      event.preventDefault();
      kinds.children[index].click();
    });
    return { root: section, first: kinds.children[0] };
  }

  return { build: build, KIND_NAMES: KIND_NAMES };
});
