// The images and sounds a teacher picks with the browser's file chooser. The sheet names each
// by the picked file's name, and the file itself stays with the draft for sharing. The kinds
// accepted are the program's: what its file dialogs list.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'MediaFiles', ['SheetFormat'], function (root, needs) {
  'use strict';
  const { SheetFormat } = needs;

  const ACCEPT = {};
  ACCEPT[SheetFormat.CONTENT.image] = '.gif,.jpg,.jpeg,.png,.webp,.svg,image/gif,image/jpeg,image/png,image/webp,image/svg+xml';
  ACCEPT[SheetFormat.CONTENT.sound] = '.au,.wav,.mp3,.ogg,.oga,audio/basic,audio/wav,audio/mpeg,audio/ogg';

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

  return { ACCEPT: ACCEPT, pick: pick, keep: keep };
});
