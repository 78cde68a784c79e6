// The start screen when no sheet address was given: choose a folder of sheets,
// or a sheet with its media files (or drop them), then the list of the sheets
// found, by title and kind.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'ChooserView', ['MediaView', 'MediaTypes', 'SheetFormat'], function (root, needs) {
  'use strict';
  const { MediaView, MediaTypes, SheetFormat } = needs;

  const KIND_NAMES = SheetFormat.KIND_NAMES;

  // onFiles(fileList) is called with what the student chose.
  function render(container, onFiles) {
    const doc = container.ownerDocument;
    const el = function (tag, className, text) { return MediaView.el(doc, tag, className, text); };
    const section = el('section', 'tria');
    section.appendChild(el('p', 'instruccions',
      'Tria la carpeta on tens les fitxes, o bé una fitxa junt amb les seves imatges i sons.'));
    const buttons = el('div', 'botons-tria');

    function chooser(label, folder) {
      const input = el('input', 'visually-hidden');
      input.type = 'file';
      input.tabIndex = -1;
      input.setAttribute('aria-hidden', 'true');
      if (folder) {
        input.webkitdirectory = true;
        input.setAttribute('webkitdirectory', '');
        input.className += ' tria-carpeta';
      } else {
        input.multiple = true;
        input.accept = ['.htm', '.html'].concat(MediaTypes.TYPES.map(function (type) { return '.' + type.extension; }),
                                                ['image/*', 'audio/*', 'text/html']).join(',');
        input.className += ' tria-fitxers';
      }
      input.addEventListener('change', function () {
        if (input.files && input.files.length) onFiles(input.files);
        input.value = '';
      });
      const button = el('button', 'boto principal', label);
      button.type = 'button';
      button.addEventListener('click', function () { input.click(); });
      buttons.appendChild(button);
      buttons.appendChild(input);
    }

    chooser('Tria una carpeta…', true);
    chooser('Tria una fitxa i els seus fitxers…', false);
    section.appendChild(buttons);
    section.appendChild(el('p', 'zona-deixa', 'També pots deixar anar aquí la carpeta o els fitxers.'));
    container.appendChild(section);
    return section;
  }

  // listing: from SheetSource.listSheets. onOpen(item) opens one sheet.
  function renderList(container, listing, onOpen) {
    const doc = container.ownerDocument;
    const el = function (tag, className, text) { return MediaView.el(doc, tag, className, text); };
    const section = el('section', 'llista');
    const heading = el('h2', '', listing.sheets.length
      ? (listing.sheets.length === 1 ? 'Hi ha 1 fitxa' : 'Hi ha ' + listing.sheets.length + ' fitxes')
      : 'No hi ha cap fitxa');
    section.appendChild(heading);
    if (!listing.sheets.length) {
      section.appendChild(el('p', 'problemes',
        'Entre els fitxers triats no n\'hi ha cap que sigui una fitxa de relacions, de test o de text ocult.'));
    }
    const list = el('ul', 'llista-fitxes');
    listing.sheets.forEach(function (item) {
      const li = el('li');
      const button = el('button', 'boto fitxa');
      button.type = 'button';
      button.appendChild(el('span', 'fitxa-titol', item.result.title || item.name));
      button.appendChild(el('span', 'fitxa-tipus', KIND_NAMES[item.result.kind] || ''));
      button.appendChild(el('span', 'fitxa-cami', item.entry.path));
      if (item.result.fatal) button.appendChild(el('span', 'fitxa-avis', 'no es pot obrir'));
      else if (item.result.problems.length) button.appendChild(el('span', 'fitxa-avis', 'amb avisos'));
      button.addEventListener('click', function () { onOpen(item); });
      li.appendChild(button);
      list.appendChild(li);
    });
    section.appendChild(list);
    if (listing.others.length) {
      const details = el('details', 'altres');
      details.appendChild(el('summary', '', listing.others.length === 1
        ? '1 pàgina que no és una fitxa'
        : listing.others.length + ' pàgines que no són fitxes'));
      const others = el('ul', 'llista-altres');
      listing.others.forEach(function (item) {
        others.appendChild(el('li', '', item.entry.path + ': no és una fitxa'));
      });
      details.appendChild(others);
      section.appendChild(details);
    }
    container.appendChild(section);
    return section;
  }

  return { render: render, renderList: renderList, KIND_NAMES: KIND_NAMES };
});
