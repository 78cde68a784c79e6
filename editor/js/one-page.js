// The one-file page, byte for byte as the program exports it: the player's index.html with every
// script and style sheet it references inlined, its own Content-Security-Policy (no network;
// inline code by hash; media from data: and blob:), the sheet's title in <title>, and the sheet
// and its media as a JSON block that never runs, which the player reads at start-up.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'OnePage', ['SharedSheet'], function (root, needs) {
  'use strict';
  const { SharedSheet } = needs;

  const MAX_PLAYER_FILE_BYTES = 16 * 1024 * 1024;
  // The data block's id, which the player's start-up seam looks for.
  const ELEMENT_ID = 'fitxes-fitxa';
  // How the player's folder is named in a message: the editor carries the player inside it.
  const PLAYER_FOLDER = 'player';

  // The program's patterns: \s and \b are ASCII there, and letters match as Unicode folds them.
  const S = '[\\t\\n\\v\\f\\r ]';
  const WORD_END = '(?![A-Za-z0-9_])';
  const SCRIPT = new RegExp('<script' + WORD_END + '([^>]*)>' + S + '*</script' + S + '*>', 'giu');
  const LINK = new RegExp('<link' + WORD_END + '([^>]*)>', 'giu');
  const POLICY = new RegExp('<meta' + WORD_END + '[^>]*http-equiv' + S + '*=' + S + '*["\']?content-security-policy[^>]*>' + S + '*', 'giu');
  const TITLE = /<title>[^<]*<\/title>/giu;
  const CHARSET = new RegExp('<meta' + S + '+charset' + S + '*=[^>]*>', 'iu');
  const SCRIPT_END = /<\/(script)/giu;
  const STYLE_END = /<\/(style)/giu;

  const encoder = new root.TextEncoder();

  function failure(message) {
    const error = new Error(message);
    error.name = 'ShareRefusal';
    return error;
  }

  function attribute(attributes, name) {
    const pattern = new RegExp('(?:^|' + S + ')' + name + S + '*=' + S +
      '*(?:"([^"]*)"|\'([^\']*)\'|([^\\t\\n\\v\\f\\r >]+))', 'iu');
    const m = pattern.exec(attributes);
    if (!m) return '';
    return m[1] !== undefined ? m[1] : m[2] !== undefined ? m[2] : m[3];
  }

  // The path as the program cleans it: no "." nor empty steps, ".." taken back where it can be.
  function cleanPath(path) {
    const absolute = path.startsWith('/');
    const steps = [];
    path.split('/').forEach(function (step) {
      if (step === '' || step === '.') return;
      if (step === '..' && steps.length && steps[steps.length - 1] !== '..') steps.pop();
      else if (step !== '..' || !absolute) steps.push(step);
    });
    return (absolute ? '/' : '') + steps.join('/');
  }

  // The HTML parser hands a script or style its text with line ends made LF, and the hash of
  // what it hands over is what the policy must allow.
  function parsedText(text) {
    return text.replace(/\r\n?/g, '\n');
  }

  function base64OfBytes(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return root.btoa(text);
  }

  async function hashSource(text) {
    const digest = await root.crypto.subtle.digest('SHA-256', encoder.encode(text));
    return '\'sha256-' + base64OfBytes(new Uint8Array(digest)) + '\'';
  }

  // Inlines the player's files one by one; the first failure is kept as the message.
  function Inliner(files) {
    this.files = files;
    this.scripts = [];
    this.styles = [];
  }

  Inliner.prototype.read = function (reference) {
    const relative = cleanPath(reference);
    if (reference.indexOf(':') >= 0 || relative.startsWith('/') || relative.startsWith('..')) {
      throw failure('El reproductor de «' + PLAYER_FOLDER + '» fa servir «' + reference + '», que no és dins la seva carpeta.');
    }
    const text = Object.prototype.hasOwnProperty.call(this.files, relative) ? this.files[relative] : undefined;
    if (typeof text !== 'string' || encoder.encode(text).length > MAX_PLAYER_FILE_BYTES) {
      throw failure('El reproductor de «' + PLAYER_FOLDER + '» està incomplet: no es pot llegir «' +
        (relative === '' ? PLAYER_FOLDER : PLAYER_FOLDER + '/' + relative) + '».');
    }
    // The program reads the file as UTF-8 and drops a byte-order mark at its start.
    return parsedText(text.replace(/^\ufeff/, ''));
  };

  // An inlined script must not end its element early, nor open the parser's escaped state.
  Inliner.prototype.script = function (attributes) {
    const source = attribute(attributes, 'src');
    if (source === '') throw failure('El reproductor de «' + PLAYER_FOLDER + '» té un <script> sense fitxer.');
    const safe = this.read(source).replace(SCRIPT_END, '<\\/$1').split('<!--').join('<\\!--');
    this.scripts.push(safe);
    return '<script>' + safe + '</script>';
  };

  // A style sheet inlined; any other link as it was.
  Inliner.prototype.style = function (attributes) {
    if (attribute(attributes, 'rel').toLowerCase() !== 'stylesheet') return '<link' + attributes + '>';
    const safe = this.read(attribute(attributes, 'href')).replace(STYLE_END, '<\\/$1');
    this.styles.push(safe);
    return '<style>' + safe + '</style>';
  };

  // No network at all, no form or base address to reach one; the inlined code by its hashes;
  // media from the page's own data only.
  Inliner.prototype.policy = async function () {
    const allowed = async function (texts) {
      if (!texts.length) return '\'none\'';
      return (await Promise.all(texts.map(hashSource))).join(' ');
    };
    return '<meta http-equiv="Content-Security-Policy" content="default-src \'none\'; script-src ' +
      (await allowed(this.scripts)) + '; style-src ' + (await allowed(this.styles)) +
      '; img-src data: blob:; media-src data: blob:; base-uri \'none\'; form-action \'none\'">';
  };

  function htmlEscaped(text) {
    return text.replace(/[&<>"]/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c];
    });
  }

  function replaceAll(text, pattern, make) {
    return text.replace(pattern, function (whole, found) { return make(found); });
  }

  // The page's text around its data block: everything up to </head>, and the rest.
  async function pageAround(player, title) {
    const inliner = new Inliner(player);
    let page = inliner.read('index.html');
    page = replaceAll(page, SCRIPT, function (found) { return inliner.script(found); });
    page = replaceAll(page, LINK, function (found) { return inliner.style(found); });
    page = page.replace(POLICY, '');
    const shownTitle = SharedSheet.isBlankText(title) ? 'Fitxes' : title;
    page = page.replace(TITLE, function () { return '<title>' + htmlEscaped(shownTitle) + '</title>'; });
    const policy = await inliner.policy();
    const charset = CHARSET.exec(page);
    if (charset) {
      const at = charset.index + charset[0].length;
      page = page.slice(0, at) + '\n' + policy + page.slice(at);
    } else {
      page = page.replace(/<head>/gi, function () { return '<head>\n' + policy; });
    }
    const headEnd = page.search(/<\/head>/i);
    if (headEnd < 0) throw failure('El reproductor de «' + PLAYER_FOLDER + '» no té un index.html complet.');
    return { before: page.slice(0, headEnd), after: page.slice(headEnd) };
  }

  // A JSON string that cannot end the block it sits in: no "<", and no line separators that
  // older script parsers took for line ends. A lone surrogate goes out as "?", as the program's.
  function jsonString(text) {
    let out = '"';
    for (let i = 0; i < text.length; i++) {
      const u = text.charCodeAt(i);
      if (u === 0x22 || u === 0x5c) out += '\\' + text[i];
      else if (u < 0x20 || u === 0x3c || u === 0x3e || u === 0x26 || u === 0x2028 || u === 0x2029) {
        out += '\\u' + u.toString(16).padStart(4, '0');
      } else if (u >= 0xd800 && u <= 0xdbff && i + 1 < text.length &&
                 text.charCodeAt(i + 1) >= 0xdc00 && text.charCodeAt(i + 1) <= 0xdfff) {
        out += text.slice(i, i + 2);
        i++;
      } else if (u >= 0xd800 && u <= 0xdfff) out += '?';
      else out += text[i];
    }
    return out + '"';
  }

  const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  // Two base64 characters for each 12 bits, as the two bytes they are.
  const PAIRS = (function () {
    const pairs = new Uint16Array(4096);
    const littleEndian = new Uint8Array(new Uint16Array([1]).buffer)[0] === 1;
    for (let i = 0; i < 4096; i++) {
      const first = ALPHABET.charCodeAt(i >> 6);
      const second = ALPHABET.charCodeAt(i & 63);
      pairs[i] = littleEndian ? first | (second << 8) : (first << 8) | second;
    }
    return pairs;
  })();

  function base64Length(n) {
    return Math.ceil(n / 3) * 4;
  }

  // bytes in base64 into out at offset; gives the offset after them.
  function writeBase64(bytes, out, offset) {
    const n = bytes.length;
    const whole = n - (n % 3);
    let o = offset;
    let i = 0;
    // Two characters at a time through a 16-bit view where the offset allows it.
    if ((out.byteOffset + o) % 2 === 0) {
      const words = new Uint16Array(out.buffer, out.byteOffset + o, (base64Length(n) >> 1));
      let w = 0;
      for (; i < whole; i += 3) {
        const v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        words[w++] = PAIRS[v >> 12];
        words[w++] = PAIRS[v & 4095];
      }
      o += w * 2;
    } else {
      for (; i < whole; i += 3) {
        const v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out[o++] = ALPHABET.charCodeAt(v >> 18);
        out[o++] = ALPHABET.charCodeAt((v >> 12) & 63);
        out[o++] = ALPHABET.charCodeAt((v >> 6) & 63);
        out[o++] = ALPHABET.charCodeAt(v & 63);
      }
    }
    if (n - whole === 1) {
      const v = bytes[i] << 16;
      out[o++] = ALPHABET.charCodeAt(v >> 18);
      out[o++] = ALPHABET.charCodeAt((v >> 12) & 63);
      out[o++] = 61;
      out[o++] = 61;
    } else if (n - whole === 2) {
      const v = (bytes[i] << 16) | (bytes[i + 1] << 8);
      out[o++] = ALPHABET.charCodeAt(v >> 18);
      out[o++] = ALPHABET.charCodeAt((v >> 12) & 63);
      out[o++] = ALPHABET.charCodeAt((v >> 6) & 63);
      out[o++] = 61;
    }
    return o;
  }

  // The page as pieces in order: text as UTF-8 bytes, and byte runs to go out in base64.
  function pieces(around, name, passMark, sheetBytes, media) {
    const list = [];
    const text = function (t) { list.push({ text: encoder.encode(t) }); };
    text(around.before + '<script type="application/json" id="' + ELEMENT_ID + '">{"format":1,"name":' +
      jsonString(name) + ',"passMark":' + (passMark === null || passMark === undefined ? 'null' : String(passMark)) +
      ',"sheet":"');
    list.push({ base64: sheetBytes });
    let between = '","media":[';
    media.forEach(function (medium, i) {
      text(between + (i ? ',' : '') + '{"path":' + jsonString(medium.path) + ',"bytes":"');
      list.push({ base64: medium.bytes });
      between = '"}';
    });
    text(between + ']}</script>\n' + around.after);
    return list;
  }

  function join(list) {
    const size = list.reduce(function (sum, p) { return sum + (p.text ? p.text.length : base64Length(p.base64.length)); }, 0);
    const out = new Uint8Array(size);
    let at = 0;
    list.forEach(function (p) {
      if (p.text) {
        out.set(p.text, at);
        at += p.text.length;
      } else at = writeBase64(p.base64, out, at);
    });
    return out;
  }

  // shared: SharedSheet.read's result for sheet. passMark: null, or the package's mark.
  async function buildShared(player, sheet, shared, passMark) {
    const around = await pageAround(player, shared.title);
    return join(pieces(around, sheet.name, passMark, sheet.bytes, shared.media));
  }

  // player: the shipped player's files by their path in its folder ({ 'index.html': text, … }).
  // sheet: { bytes, name, media: [{ path, bytes, type }], missing }. Which media go in, and in
  // what order, follows from the sheet itself: a named path not among media is missing, a
  // medium it does not name is left out. The page's bytes; rejects with an Error whose message
  // is the program's refusal.
  async function build(player, sheet) {
    return buildShared(player, sheet, SharedSheet.read(sheet), null);
  }

  // What the teacher is told, as the program prints it, for an export that goes ahead.
  function warnings(sheet) {
    return SharedSheet.read(sheet).warnings;
  }

  return { ELEMENT_ID: ELEMENT_ID, build: build, warnings: warnings, buildShared: buildShared };
});
