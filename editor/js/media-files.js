// The images and sounds a teacher picks with the browser's file chooser. The sheet names each
// by the picked file's name, and the file itself stays with the draft for sharing. The kinds
// accepted are the program's: its file dialogs list the same table's extensions.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'MediaFiles', ['SheetFormat', 'MediaTypes'], function (root, needs) {
  'use strict';
  const { SheetFormat, MediaTypes } = needs;

  // ".gif,.jpg,…,image/gif,image/jpeg,…": every extension of the kind, then its types once each.
  function acceptList(kind) {
    const rows = MediaTypes.TYPES.filter(function (type) { return type.kind === kind; });
    const mimes = [];
    rows.forEach(function (type) { if (mimes.indexOf(type.mime) < 0) mimes.push(type.mime); });
    return rows.map(function (type) { return '.' + type.extension; }).concat(mimes).join(',');
  }

  const ACCEPT = {};
  ACCEPT[SheetFormat.CONTENT.image] = acceptList('image');
  ACCEPT[SheetFormat.CONTENT.sound] = acceptList('sound');
  // Opening a sheet: the page, and if wanted its images and sounds with it.
  const OPEN_ACCEPT = ['.htm,.html,text/html', acceptList('image'), acceptList('sound')].join(',');

  // Asks for one file of the kind; resolves with the File, or null when none was chosen.
  function pick(kind) {
    return new Promise(function (resolve) {
      const input = root.document.createElement('input');
      input.type = 'file';
      input.accept = ACCEPT[kind];
      input.hidden = true;
      let settled = false;
      const finish = function (file) {
        if (settled) return;
        settled = true;
        input.remove();
        resolve(file);
      };
      input.addEventListener('change', function () { finish(input.files && input.files[0] ? input.files[0] : null); });
      input.addEventListener('cancel', function () { finish(null); });
      root.document.body.appendChild(input);
      input.click();
    });
  }

  // Keeps a picked file in the list of the draft's media, in place of one of the same name.
  function keep(media, file) {
    const kept = media.filter(function (m) { return m.path !== file.name; });
    kept.push({ path: file.name, type: file.type || '', blob: file });
    return kept;
  }

  return { ACCEPT: ACCEPT, OPEN_ACCEPT: OPEN_ACCEPT, pick: pick, keep: keep };
});
