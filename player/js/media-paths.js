// Where a sheet's sound or image is. Sheets hold paths as typed or picked on the teacher's
// machine: relative with "/" or "\", absolute Windows (C:\sons\gat.au, \\server\share\gat.au)
// or absolute Unix (/home/anna/sons/gat.au).
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'MediaPaths', [], function () {
  'use strict';

  // { absolute, parts }: the path split into its names, "." and empty names dropped.
  function split(path) {
    let p = String(path).trim().replace(/\\/g, '/');
    let absolute = false;
    const drive = /^[A-Za-z]:/.exec(p);
    if (drive) {
      p = p.slice(2);
      absolute = true;
    }
    if (p.charAt(0) === '/') absolute = true;
    const parts = p.split('/').filter(function (s) { return s !== '' && s !== '.'; });
    return { absolute: absolute, parts: parts };
  }

  // A file path of the teacher's machine names a file of the teacher's machine: an absolute
  // one, Unix paths included, is taken as its base name next to the sheet. A full address is
  // kept only on the sheet's own site: media from another would tell it who opened the sheet.
  function urlFor(path, sheetUrl) {
    if (!path || !String(path).trim()) return '';
    const text = String(path).trim();
    try {
      if (/^https?:\/\//i.test(text)) {
        const url = new URL(text);
        return url.origin === new URL(sheetUrl).origin ? url.href : '';
      }
      const p = split(text);
      const parts = p.absolute ? p.parts.slice(-1) : p.parts;
      if (parts.length === 0) return '';
      const relative = parts.map(function (s) { return s === '..' ? s : encodeURIComponent(s); }).join('/');
      return new URL(relative, sheetUrl).href;
    } catch (e) {
      return '';
    }
  }

  function lower(parts) { return parts.map(function (s) { return s.toLowerCase(); }); }

  // The relative path against the sheet's folder, ".." resolved; null when it climbs out.
  function joined(dirParts, parts) {
    const out = dirParts.slice();
    for (let i = 0; i < parts.length; i++) {
      if (parts[i] !== '..') out.push(parts[i]);
      else if (out.length) out.pop();
      else return null;
    }
    return out.join('/');
  }

  // The chosen file for a path: files = [{ path: 'sons/Gat.AU' (relative to the chosen
  // folder, "/" between names), file }], sheetDir the sheet's folder there ('' at the top).
  // First the exact relative path; then the file sharing the longest tail of names with the
  // path, ignoring case (a tail of one name is the base name); a tie goes to the file whose
  // folder is fewest steps from the sheet's folder, then to the first listed. null when nothing fits.
  function findFile(path, files, sheetDir) {
    if (!path || !files || !files.length) return null;
    const p = split(path);
    const wanted = p.parts.filter(function (s) { return s !== '..'; });
    if (wanted.length === 0) return null;
    const dir = split(sheetDir || '').parts;

    if (!p.absolute) {
      const exact = joined(dir, p.parts);
      if (exact !== null) {
        for (let i = 0; i < files.length; i++) {
          if (split(files[i].path).parts.join('/') === exact) return files[i];
        }
      }
    }

    const wantedLower = lower(wanted);
    const dirLower = lower(dir);
    let best = null;
    let bestTail = 0;
    let bestDistance = Infinity;
    for (let i = 0; i < files.length; i++) {
      const parts = lower(split(files[i].path).parts);
      let tail = 0;
      while (tail < parts.length && tail < wantedLower.length &&
             parts[parts.length - 1 - tail] === wantedLower[wantedLower.length - 1 - tail]) tail++;
      if (tail === 0) continue;
      let shared = 0; // folders in common with the sheet's folder, from the top
      while (shared < dirLower.length && shared < parts.length - 1 && parts[shared] === dirLower[shared]) shared++;
      const distance = (dirLower.length - shared) + (parts.length - 1 - shared); // steps between the folders
      if (tail > bestTail || (tail === bestTail && distance < bestDistance)) {
        best = files[i];
        bestTail = tail;
        bestDistance = distance;
      }
    }
    return best;
  }

  return { urlFor: urlFor, findFile: findFile };
});
