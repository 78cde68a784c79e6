// A sheet as the program's share layer sees it before it builds a page: its title exactly as the
// program reads it (the player's reader folds the title's blanks, the program keeps them), the
// images and sounds it names, in page order, and which of them go in. Refusals and warnings are
// the program's own words, naming the sheet by its file name. The media are the files the
// teacher picked, so only what their names and bytes say decides whether they go in.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'SharedSheet', ['SheetReader', 'SheetFormat', 'Win1252', 'MediaTypes'], function (root, needs) {
  'use strict';
  const { SheetReader, SheetFormat, Win1252, MediaTypes } = needs;

  const MiB = 1024 * 1024;
  // As the reader allows: a sheet is a page of text, never this big.
  const MAX_SHEET_BYTES = 64 * MiB;
  // Mail services refuse messages of 20 to 25 MB, and base64 makes the media a third bigger.
  const MAILABLE_MEDIA_BYTES = 15 * 1000 * 1000;
  const MB = 1000 * 1000;
  // The sheet and its media together: Chromium cannot open a page whose data block passes its
  // longest string (about 400 MB of media); this keeps well below it.
  const MAX_PAGE_CONTENT_BYTES = 256 * MB;

  const HEADING_START = '<h1><center><b>';
  const HEADING_END = '</b></center></h1>';
  const TITLE_INDENT = 5;
  const ZONE_WIDTH = 14;
  // A page cut before its applet ends is refused ahead of one without a title.
  const NO_APPLET_END = 'Sembla que la fitxa està tallada.\nNo s\'acaba amb </APPLET>.';

  // What the program's trimmed() takes for a blank.
  const SPACE = '\\t\\n\\v\\f\\r \\u0085\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000';
  const SPACES_ONLY = new RegExp('^[' + SPACE + ']*$');
  const EDGE_SPACES = new RegExp('^[' + SPACE + ']+|[' + SPACE + ']+$', 'g');

  function trimmed(text) {
    return text.replace(EDGE_SPACES, '');
  }

  function isBlankText(text) {
    return SPACES_ONLY.test(text);
  }

  // Upper-case ASCII letters made lower, and nothing else, so that positions stay.
  function asciiLower(text) {
    return text.replace(/[A-Z]+/g, function (letters) { return letters.toLowerCase(); });
  }

  function isNameChar(c) {
    return (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122);
  }

  // ---- the page's text, as the program decodes it ----

  // The program's lenient UTF-8: each byte of a broken sequence becomes one U+FFFD.
  function lenientUtf8(bytes) {
    const units = [];
    for (let i = 0; i < bytes.length;) {
      const b = bytes[i];
      const length = b < 0x80 ? 1 : b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 : b >= 0xf0 && b <= 0xf4 ? 4 : 0;
      let code = length === 1 ? b : length === 2 ? b & 0x1f : length === 3 ? b & 0x0f : b & 0x07;
      let whole = length > 0 && i + length <= bytes.length;
      for (let k = 1; whole && k < length; k++) {
        const next = bytes[i + k];
        if ((next & 0xc0) !== 0x80) whole = false;
        code = (code << 6) | (next & 0x3f);
      }
      if (whole && ((length === 3 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) ||
                    (length === 4 && (code < 0x10000 || code > 0x10ffff)))) whole = false;
      if (!whole) {
        units.push(0xfffd);
        i++;
        continue;
      }
      if (code >= 0x10000) units.push(0xd800 + ((code - 0x10000) >> 10), 0xdc00 + ((code - 0x10000) & 0x3ff));
      else units.push(code);
      i += length;
    }
    let text = '';
    for (let i = 0; i < units.length; i += 8192) text += String.fromCharCode.apply(null, units.slice(i, i + 8192));
    return text;
  }

  // { text } or { utf16: true }: a page with a byte-order mark, or whose bytes above 0x7F all
  // make whole UTF-8 sequences, is UTF-8; any other Windows-1252.
  function decodePage(bytes) {
    if (SheetReader.isUtf16(bytes)) {
      return { utf16: true };
    }
    const marked = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
    if (marked || bytes.some(function (b) { return b > 0x7f; })) {
      const body = marked ? bytes.subarray(3) : bytes;
      try {
        // A second mark goes too, as the program's decoder drops one at the start.
        return { text: new root.TextDecoder('utf-8', { fatal: true }).decode(body) };
      } catch (e) {
        if (marked) return { text: lenientUtf8(body).replace(/^\ufeff/, '') };
      }
    }
    return { text: Win1252.decode(bytes) };
  }

  // ---- the title, as the program's reader cuts it out ----

  // Undoes what the writers escape, and decimal or hexadecimal references; anything else stays.
  function decodeMarkup(text) {
    let decoded = '';
    let done = 0;
    for (let amp = text.indexOf('&'); amp >= 0; amp = text.indexOf('&', amp + 1)) {
      if (amp < done) continue;
      // Entities are short; a ";" further on belongs to something else.
      const semicolon = text.slice(amp + 1, amp + 13).indexOf(';');
      if (semicolon < 1) continue;
      const body = text.slice(amp + 1, amp + 1 + semicolon);
      let replacement = { amp: '&', quot: '"', lt: '<', gt: '>' }[body];
      if (replacement === undefined) {
        const m = /^#(?:[xX]([0-9A-Fa-f]{1,8})|([0-9]{1,8}))$/.exec(body);
        const value = m ? parseInt(m[1] !== undefined ? m[1] : m[2], m[1] !== undefined ? 16 : 10) : 0;
        if (value === 0 || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) continue;
        replacement = String.fromCodePoint(value);
      }
      decoded += text.slice(done, amp) + replacement;
      done = amp + 1 + semicolon + 1;
    }
    return decoded + text.slice(done);
  }

  function findTag(lower, name) {
    for (let at = lower.indexOf('<'); at >= 0; at = lower.indexOf('<', at + 1)) {
      if (lower.startsWith(name, at + 1) && !isNameChar(lower.charCodeAt(at + 1 + name.length))) return at;
    }
    return -1;
  }

  // The applet's class as CODE= writes it.
  function appletClass(tag, lowerTag) {
    const at = lowerTag.indexOf('code=');
    if (at < 0) return '';
    const rest = tag.slice(at + 5);
    if (rest.startsWith('"')) {
      const close = rest.indexOf('"', 1);
      return close < 0 ? rest.slice(1) : rest.slice(1, close);
    }
    const end = rest.search(/[ \t\r\n\f>]/);
    return end < 0 ? rest : rest.slice(0, end);
  }

  function isKnownApplet(code) {
    let name = code.slice(Math.max(code.lastIndexOf('/'), code.lastIndexOf('\\')) + 1);
    if (/\.class$/i.test(name)) name = name.slice(0, -6);
    return Object.prototype.hasOwnProperty.call(SheetFormat.KINDS, name.toLowerCase());
  }

  // The heading's line without its tags, its indent and the padding to the next zone.
  function titleOf(line) {
    let inner = line.slice(HEADING_START.length);
    const end = asciiLower(inner).lastIndexOf(HEADING_END);
    if (end >= 0) inner = inner.slice(0, end);
    let indent = 0;
    while (indent < TITLE_INDENT && indent < inner.length && inner[indent] === ' ') indent++;
    const padded = inner.slice(indent);
    let kept = padded.length;
    while (kept > 0 && padded[kept - 1] === ' ') kept--;
    if (padded.length % ZONE_WIDTH === 0 && padded.length > kept) kept = Math.max(kept, padded.length - ZONE_WIDTH);
    return decodeMarkup(padded.slice(0, kept));
  }

  // { title } or { refused }: what stops the program from sharing the page, in its words.
  function readHead(text, name) {
    const lower = asciiLower(text);
    const applet = findTag(lower, 'applet');
    const tagEnd = applet < 0 ? -1 : text.indexOf('>', applet);
    const tag = applet < 0 ? '' : text.slice(applet, tagEnd < 0 ? text.length : tagEnd);
    if (!isKnownApplet(appletClass(tag, lower.slice(applet, applet + tag.length)))) {
      return {
        refused: 'El fitxer «' + name + '» no es pot fer servir.\nAquesta pàgina no és una fitxa. ' +
          'Una fitxa és la pàgina que desa aquest programa amb un exercici de relacions, un test o un text ocult.',
      };
    }
    const heading = lower.slice(0, applet).indexOf(HEADING_START);
    if (heading < 0) return { title: null };
    const lineEnd = text.slice(heading).search(/[\r\n]/);
    return { title: titleOf(text.slice(heading, lineEnd < 0 ? text.length : heading + lineEnd)) };
  }

  // ---- the media a sheet names ----

  function isMediaKind(kind) {
    return kind === SheetFormat.CONTENT.image || kind === SheetFormat.CONTENT.sound;
  }

  // Every image and sound the read sheet names, as written, once each, in page order.
  function mediaNamed(kind, sheet) {
    const media = [];
    const add = function (written) {
      if (typeof written === 'string' && !isBlankText(written) && media.indexOf(written) < 0) media.push(written);
    };
    if (kind === 'relacions') {
      sheet.pairs.forEach(function (pair) {
        if (isMediaKind(sheet.leftKind)) add(pair.left);
        if (isMediaKind(sheet.rightKind)) add(pair.right);
      });
    } else if (kind === 'test') {
      sheet.questions.forEach(function (question) {
        if (isMediaKind(question.kind)) add(question.file);
        if (isMediaKind(question.answerKind)) question.answers.forEach(add);
      });
    }
    add(sheet.sounds.correct);
    add(sheet.sounds.wrong);
    add(sheet.sounds.end);
    return media;
  }

  // A name on one line and whole: a NUL or another control character as an escape, not a cut.
  function shownName(written) {
    return written.replace(/[\u0000-\u001f\u007f]/g, function (c) {
      const u = c.charCodeAt(0);
      return u === 0 ? '\\0' : '\\x' + u.toString(16).toUpperCase().padStart(2, '0');
    });
  }

  function notInPage(written, why) {
    return 'El fitxer «' + shownName(written) + '» ' + why +
      ': no s\'hi posa, i a la pàgina hi sortirà com a fitxer que falta.';
  }

  // { bytes } for a medium that goes in, else { warning }: an image or a sound by its name,
  // handed in, whose first bytes are of the kind its name says.
  function checkMedium(written, given) {
    const type = MediaTypes.typeOfName(trimmed(written));
    if (!type) return { warning: notInPage(written, 'no és una imatge ni un so que la pàgina pugui fer servir') };
    // No file has a NUL in its name.
    const bytes = written.indexOf('\u0000') < 0 ? given.get(written) : undefined;
    if (!bytes) {
      return { warning: 'No s\'ha trobat el fitxer «' + shownName(written) + '»: a la pàgina hi sortirà com a fitxer que falta.' };
    }
    if (!MediaTypes.isWhatItsNameSays(type, bytes)) {
      return {
        warning: notInPage(written, type.kind === 'image' ? 'no és una imatge que la pàgina pugui mostrar'
          : 'no és un so que la pàgina pugui fer sonar'),
      };
    }
    return { bytes: bytes };
  }

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1).replace('.', ',');
  }

  function refusal(message) {
    const error = new Error(message);
    error.name = 'ShareRefusal';
    return error;
  }

  // sheet: { bytes, name, media: [{ path, bytes }] }. Gives { title, media: [{ path, bytes }]
  // as the page embeds them, warnings: [] }; throws an Error whose message is the refusal.
  function read(sheet) {
    const name = sheet.name;
    if (sheet.bytes.length > MAX_SHEET_BYTES) throw refusal('El fitxer «' + name + '» és massa gran per ser una fitxa.');
    const page = decodePage(sheet.bytes);
    if (page.utf16) {
      throw refusal('El fitxer «' + name + '» està desat en UTF-16, i una fitxa és en Windows-1252 o UTF-8: ' +
        'desa\'l de nou en una d\'aquestes codificacions.');
    }
    const head = readHead(page.text, name);
    if (head.refused) throw refusal(head.refused);
    const read = SheetReader.read(page.text);
    const unusable = function (problem) { return refusal('No es pot obrir la fitxa «' + name + '». ' + problem); };
    const first = read.problems[0] || '';
    if (read.fatal && first === NO_APPLET_END) throw unusable(first);
    if (head.title === null) throw unusable('No hi ha el títol de la fitxa (<H1><CENTER><B>).');
    if (read.fatal) throw unusable(first);

    const given = new Map();
    (sheet.media || []).forEach(function (m) { if (!given.has(m.path)) given.set(m.path, m.bytes); });
    const media = [];
    const warnings = [];
    let total = 0;
    let content = sheet.bytes.length;
    mediaNamed(read.kind, read.sheet).forEach(function (written) {
      const medium = checkMedium(written, given);
      if (medium.warning) {
        warnings.push(medium.warning);
        return;
      }
      if (content + medium.bytes.length > MAX_PAGE_CONTENT_BYTES) {
        throw refusal('La fitxa «' + name + '» i els seus fitxers fan més de ' + MAX_PAGE_CONTENT_BYTES / MB +
          ' MB: no caben en una pàgina que un navegador pugui obrir.');
      }
      content += medium.bytes.length;
      total += medium.bytes.length;
      media.push({ path: written, bytes: medium.bytes });
    });
    if (total > MAILABLE_MEDIA_BYTES) {
      warnings.push('Les imatges i els sons de la fitxa fan ' + megabytes(total) +
        ' MB: la pàgina pot ser massa gran per enviar-la per correu.');
    }
    return { title: head.title, media: media, warnings: warnings };
  }

  // The images and sounds the sheet's bytes name, as written, each with whether a page can
  // hold it; none for bytes that are no readable sheet (read says why).
  function named(bytes) {
    const page = decodePage(bytes);
    if (page.utf16) return [];
    const sheet = SheetReader.read(page.text);
    if (sheet.fatal) return [];
    return mediaNamed(sheet.kind, sheet.sheet).map(function (written) {
      return { path: written, shareable: MediaTypes.typeOfName(trimmed(written)) !== null };
    });
  }

  return {
    read: read, named: named, isBlankText: isBlankText, MAX_PAGE_CONTENT_BYTES: MAX_PAGE_CONTENT_BYTES,
  };
});
