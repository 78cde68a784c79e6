// Where the images and sounds of the open sheet come from: the web site the
// sheet was served from, or the files the student chose. Either way a path as
// the sheet names it gives an image address and the bytes of a sound.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'MediaSource', ['MediaPaths', 'MediaTypes'], function (root, needs) {
  'use strict';
  const { MediaPaths, MediaTypes } = needs;

  function missing(path) {
    return new Error(path ? 'No s\'ha trobat el fitxer «' + path + '».' : 'La fitxa no diu quin fitxer és.');
  }

  // The sheet was fetched from sheetUrl; its media are beside it on the server.
  function fromUrl(sheetUrl) {
    function urlFor(path) {
      if (!path || !path.trim()) return null;
      return MediaPaths.urlFor(path, sheetUrl);
    }
    return {
      // An address to try; null when the sheet names no file.
      imageUrl: urlFor,
      loadBytes: async function (path) {
        const url = urlFor(path);
        if (!url) throw missing(path);
        let response;
        try {
          response = await root.fetch(url);
        } catch (e) {
          throw new Error('No s\'ha pogut baixar «' + path + '».');
        }
        if (!response.ok) throw missing(path);
        return response.arrayBuffer();
      },
      dispose: function () {},
    };
  }

  // files: [{ path, file }] relative to the chosen folder; sheetDir: the sheet's
  // folder in it ('' at the top).
  function fromFiles(files, sheetDir) {
    const urls = new Map();
    function find(path) {
      if (!path || !path.trim()) return null;
      return MediaPaths.findFile(path, files, sheetDir);
    }
    return {
      imageUrl: function (path) {
        const entry = find(path);
        if (!entry) return null;
        let url = urls.get(entry);
        if (!url) {
          // A browser that does not know the extension gives no type, and an SVG without one is not drawn.
          const typed = entry.file.type ? entry.file
            : new root.Blob([entry.file], { type: MediaTypes.mimeOfName(entry.path) });
          url = root.URL.createObjectURL(typed);
          urls.set(entry, url);
        }
        return url;
      },
      loadBytes: async function (path) {
        const entry = find(path);
        if (!entry) throw missing(path);
        return entry.file.arrayBuffer();
      },
      dispose: function () {
        urls.forEach(function (url) { root.URL.revokeObjectURL(url); });
        urls.clear();
      },
    };
  }

  return { fromUrl: fromUrl, fromFiles: fromFiles };
});
