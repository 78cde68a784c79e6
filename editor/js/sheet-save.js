// Gives a made file to the teacher: a download under the name typed or, where the browser lets a
// page write a file it was given (the File System Access API), into the file picked once, in
// place, every later time.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'SheetSave', [], function (root) {
  'use strict';

  // A name for the download: the last part of what was typed, as a browser takes no folders.
  function downloadName(typed) {
    const base = typed.slice(Math.max(typed.lastIndexOf('/'), typed.lastIndexOf('\\')) + 1);
    return base === '' ? typed.replace(/[\\/]/g, '_') : base;
  }

  function download(bytes, name, type) {
    const url = root.URL.createObjectURL(new root.Blob([bytes], { type: type || 'text/html' }));
    const link = root.document.createElement('a');
    link.href = url;
    link.download = downloadName(name);
    link.hidden = true;
    root.document.body.appendChild(link);
    link.click();
    link.remove();
    // Late enough for the browser to have taken the file.
    root.setTimeout(function () { root.URL.revokeObjectURL(url); }, 60000);
  }

  function canPick() {
    return typeof root.showSaveFilePicker === 'function';
  }

  // A file handle picked by the teacher, or null when none was picked.
  function pickFile(suggestedName) {
    return root.showSaveFilePicker({ suggestedName: downloadName(suggestedName),
      types: [{ description: 'Fitxes', accept: { 'text/html': ['.html', '.htm'] } }] })
      .catch(function () { return null; });
  }

  // Writes into the handle, asking the browser's permission again where it lapsed; resolves
  // true once written, false when it could not be.
  function writeInto(handle, bytes) {
    const allowed = typeof handle.requestPermission === 'function'
      ? handle.requestPermission({ mode: 'readwrite' }).then(function (s) { return s === 'granted'; }, function () { return false; })
      : Promise.resolve(true);
    return allowed.then(function (ok) {
      if (!ok) return false;
      return handle.createWritable().then(function (stream) {
        return stream.write(bytes).then(function () { return stream.close(); });
      }).then(function () { return true; }, function () { return false; });
    });
  }

  return { download: download, downloadName: downloadName, canPick: canPick, pickFile: pickFile, writeInto: writeInto };
});
