// Where sheets come from: the address in ?fitxa= (same web site only), or files
// the student chose or dropped (a folder, or a sheet with its media). Files
// carry their path relative to the chosen folder, '/' separated.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'SheetSource', [], function (root) {
  'use strict';
  // This script runs early, ahead of the reader: its callers hand the reader in.

  const PAGE = /\.html?$/i;

  // An address or a name as a student reads it: its %-escapes decoded where they spell
  // characters, and a "%" that escapes nothing (100%.htm) kept as it is. Never throws.
  function decodeName(text) {
    const value = String(text);
    try {
      return decodeURIComponent(value);
    } catch (e) {
      return value.replace(/(?:%[0-9A-Fa-f]{2})+/g, decodeRun);
    }
  }

  // A run of escapes, one character at a time: the escapes of a whole UTF-8 sequence decoded,
  // any other escape kept.
  function decodeRun(run) {
    let out = '';
    for (let i = 0; i < run.length;) {
      const lead = parseInt(run.substr(i + 1, 2), 16);
      const length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
      const escapes = run.substr(i, 3 * length);
      try {
        out += decodeURIComponent(escapes);
        i += escapes.length;
      } catch (e) {
        out += run.substr(i, 3);
        i += 3;
      }
    }
    return out;
  }

  // The file name at the end of a sheet's address, decoded.
  function nameOf(url) {
    return decodeName(String(url).split(/[?#]/)[0].split('/').pop() || '');
  }

  // The sheet address of ?fitxa=, checked. Returns { url } or { error }, or
  // null when the page was opened without one.
  function addressFromQuery(location) {
    let value;
    try {
      value = new URLSearchParams(location.search).get('fitxa');
    } catch (e) {
      value = null;
    }
    if (value === null) return null;
    if (!value.trim()) return { error: 'L\'adreça de la fitxa (?fitxa=) és buida.' };
    if (location.protocol === 'file:') {
      return { error: 'Des del disc el navegador no deixa obrir «' + value +
        '» per l\'adreça. Tria la carpeta de les fitxes aquí sota.' };
    }
    let url;
    try {
      // A "%" that escapes nothing is part of the name: the server is asked for 100%25.htm.
      url = new URL(value.replace(/%(?![0-9A-Fa-f]{2})/g, '%25'), location.href);
    } catch (e) {
      return { error: 'L\'adreça de la fitxa «' + value + '» no és vàlida.' };
    }
    if ((url.protocol !== 'http:' && url.protocol !== 'https:') || url.origin !== location.origin) {
      return { error: 'Només es poden obrir fitxes del mateix lloc web que el reproductor; «' +
        value + '» és d\'un altre lloc.' };
    }
    url.hash = '';
    return { url: url.href };
  }

  async function download(url) {
    const shown = decodeName(url);
    let response;
    try {
      response = await root.fetch(url, { cache: 'no-cache' });
    } catch (e) {
      return { error: 'No s\'ha pogut baixar la fitxa «' + shown + '». Comprova la connexió.' };
    }
    if (!response.ok) {
      return { error: response.status === 404
        ? 'No s\'ha trobat la fitxa «' + shown + '».'
        : 'No s\'ha pogut baixar la fitxa «' + shown + '» (el servidor respon ' + response.status + ').' };
    }
    try {
      return { bytes: new Uint8Array(await response.arrayBuffer()) };
    } catch (e) {
      return { error: 'La baixada de la fitxa «' + shown + '» s\'ha interromput.' };
    }
  }

  // The sheet in ?fitxa= is downloaded as soon as this script runs, while the
  // rest of the player still loads.
  let early = null;
  if (root.location && root.fetch && root.document) {
    const address = addressFromQuery(root.location);
    if (address && address.url) early = { url: address.url, bytes: download(address.url) };
  }

  // Fetches the sheet and reads it with reader. Resolves with { result } or { error }.
  async function readFromUrl(url, reader) {
    let pending;
    if (early && early.url === url) {
      pending = early.bytes;
      early = null;
    } else pending = download(url);
    const got = await pending;
    if (got.error) return got;
    return { result: reader.read(got.bytes) };
  }

  function dirOf(path) {
    const cut = path.lastIndexOf('/');
    return cut < 0 ? '' : path.slice(0, cut);
  }

  function baseName(path) {
    return path.slice(path.lastIndexOf('/') + 1);
  }

  // From an <input type=file>: a chosen folder gives "folder/sub/x.htm", and
  // the folder's own name is dropped so that paths start inside it.
  function fromFileList(fileList) {
    const files = Array.from(fileList || []);
    const out = files.map(function (file) {
      const relative = file.webkitRelativePath || '';
      const path = relative ? relative.split('/').slice(1).join('/') : file.name;
      return { path: path || file.name, file: file };
    });
    out.fromFolder = files.some(function (file) { return !!file.webkitRelativePath; });
    return out;
  }

  function readEntries(reader) {
    return new Promise(function (resolve, reject) { reader.readEntries(resolve, reject); });
  }

  async function walk(entry, prefix, out) {
    if (entry.isFile) {
      const file = await new Promise(function (resolve, reject) { entry.file(resolve, reject); });
      out.push({ path: prefix + entry.name, file: file });
      return;
    }
    if (!entry.isDirectory) return;
    const reader = entry.createReader();
    // readEntries gives the entries in batches until an empty one.
    for (;;) {
      const batch = await readEntries(reader);
      if (!batch.length) break;
      for (const child of batch) await walk(child, prefix + entry.name + '/', out);
    }
  }

  // From a drop: files, or one or more folders. A single dropped folder is
  // the chosen folder itself, as with the folder button. fromFolder tells a
  // folder (its sheets are listed) from loose files (a lone sheet opens).
  async function fromDrop(dataTransfer) {
    const items = Array.from(dataTransfer.items || []);
    const entries = items
      .filter(function (item) { return item.kind === 'file'; })
      .map(function (item) { return item.webkitGetAsEntry ? item.webkitGetAsEntry() : null; });
    if (!entries.length || entries.some(function (e) { return !e; })) {
      return fromFileList(dataTransfer.files);
    }
    const out = [];
    for (const entry of entries) await walk(entry, '', out);
    if (entries.length === 1 && entries[0].isDirectory) {
      const top = entries[0].name + '/';
      out.forEach(function (f) { f.path = f.path.slice(top.length); });
    }
    out.fromFolder = entries.some(function (e) { return e.isDirectory; });
    return out;
  }

  // Reads every page among files with reader. Resolves with the sheets and the
  // pages that are not sheets, each sorted by path.
  async function listSheets(files, reader) {
    const pages = files.filter(function (f) { return PAGE.test(f.path); });
    const read = await Promise.all(pages.map(async function (entry) {
      let result;
      try {
        result = reader.read(new Uint8Array(await entry.file.arrayBuffer()));
      } catch (e) {
        result = { kind: null, title: '', problems: ['No s\'ha pogut llegir el fitxer.'], fatal: true, sheet: null };
      }
      return { entry: entry, dir: dirOf(entry.path), name: baseName(entry.path), result: result };
    }));
    const byPath = function (a, b) { return a.entry.path.localeCompare(b.entry.path, 'ca'); };
    return {
      sheets: read.filter(function (r) { return r.result.kind; }).sort(byPath),
      others: read.filter(function (r) { return !r.result.kind; }).sort(byPath),
    };
  }

  return {
    addressFromQuery: addressFromQuery,
    decodeName: decodeName,
    nameOf: nameOf,
    readFromUrl: readFromUrl,
    fromFileList: fromFileList,
    fromDrop: fromDrop,
    listSheets: listSheets,
    dirOf: dirOf,
    baseName: baseName,
  };
});
