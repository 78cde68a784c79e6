// Sounds of a sheet through one Web Audio context. AU files are decoded by
// AuDecoder (no browser plays them); anything else goes to the browser's own
// decoders. The context is created suspended and resumed on the first gesture,
// as browsers demand.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'Audio', ['AuDecoder'], function (root, needs) {
  'use strict';
  const { AuDecoder } = needs;

  // Every sound that really started, by its name in the sheet, in order. The
  // browser tests read it; nothing in the player depends on it.
  const log = [];

  // How long a context asked to run may take before its sounds are given up on.
  const START_WAIT_MS = 1500;
  const CANNOT_START = 'Els sons no poden sonar: el navegador no té cap sortida de so a punt.';

  // options.cannotStart(message) is told, once, that a sound could not start.
  function create(options) {
    const cannotStart = (options && options.cannotStart) || function () {};
    const AudioContextClass = root.AudioContext || root.webkitAudioContext;
    let told = false;
    let context = null;
    let loadBytes = null;
    let cache = new Map();
    let current = null;

    function getContext() {
      if (!context && AudioContextClass) context = new AudioContextClass();
      return context;
    }

    // Called from the first pointer or key gesture of the page.
    function unlock() {
      const ctx = getContext();
      if (ctx && ctx.state === 'suspended') ctx.resume().catch(function () {});
    }

    // The sheet changed: sounds are found through its media from now on.
    function use(loader) {
      stop();
      loadBytes = loader;
      cache = new Map();
    }

    // Sounds are made ready after the page has been drawn: starting the audio
    // context and decoding must not hold up the first sight of the sheet.
    function afterFirstPaint() {
      return new Promise(function (resolve) {
        const timer = setTimeout(resolve, 200);
        if (!root.requestAnimationFrame) return;
        root.requestAnimationFrame(function () {
          setTimeout(function () { clearTimeout(timer); resolve(); }, 0);
        });
      });
    }

    async function decode(path) {
      await afterFirstPaint();
      const ctx = getContext();
      if (!ctx) throw new Error('Aquest navegador no pot fer sonar els sons.');
      if (!loadBytes) throw new Error('No hi ha cap fitxa oberta.');
      let data;
      try {
        data = await loadBytes(path);
      } catch (e) {
        e.missing = true;
        throw e;
      }
      const bytes = new Uint8Array(data);
      if (AuDecoder.isAu(bytes)) {
        let sound;
        try {
          sound = AuDecoder.decode(bytes);
        } catch (e) {
          throw new Error('No es pot fer sonar «' + path + '». ' + e.message);
        }
        const length = sound.channels.length ? sound.channels[0].length : 0;
        if (!length) throw new Error('El so «' + path + '» és buit.');
        let buffer;
        try {
          buffer = ctx.createBuffer(sound.channels.length, length, sound.sampleRate);
        } catch (e) {
          throw new Error('El navegador no sap fer sonar «' + path + '».');
        }
        sound.channels.forEach(function (samples, i) { buffer.copyToChannel(samples, i); });
        return buffer;
      }
      try {
        return await ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
      } catch (e) {
        throw new Error('El navegador no sap fer sonar «' + path + '».');
      }
    }

    // Resolves with { ok: true } or { ok: false, message, missing } once the sound is
    // ready or known to be unplayable; never rejects.
    function preload(path) {
      if (!path) return Promise.resolve({ ok: false, message: 'No hi ha cap so.', missing: true });
      let entry = cache.get(path);
      if (!entry) {
        entry = decode(path).then(
          function (buffer) { return { ok: true, buffer: buffer }; },
          function (error) {
            return { ok: false, message: error && error.message ? error.message : String(error),
                     missing: !!(error && error.missing) };
          });
        cache.set(path, entry);
      }
      return entry;
    }

    function stop() {
      if (current) {
        const playing = current;
        current = null;
        try {
          playing.source.onended = null;
          playing.source.stop();
        } catch (e) { /* already ended */ }
        playing.done(false);
      }
    }

    // Whether the context runs, asked to if it does not. The wait is timed
    // from before resume(): on a machine without sound a browser may never
    // settle it.
    function running(ctx) {
      if (ctx.state === 'running') return Promise.resolve(true);
      return new Promise(function (resolve) {
        const timer = setTimeout(function () { resolve(ctx.state === 'running'); }, START_WAIT_MS);
        const settled = function () {
          clearTimeout(timer);
          resolve(ctx.state === 'running');
        };
        try {
          Promise.resolve(ctx.resume()).then(settled, settled);
        } catch (e) {
          settled();
        }
      });
    }

    // Plays one sound, stopping the one that sounds; resolves when it has
    // finished (true) or could not play (false). Never rejects.
    async function play(path) {
      if (!path) return false;
      const ready = await preload(path);
      if (!ready.ok) return false;
      const ctx = getContext();
      if (!(await running(ctx))) {
        if (!told) cannotStart(CANNOT_START);
        told = true;
        return false;
      }
      stop();
      return new Promise(function (resolve) {
        const source = ctx.createBufferSource();
        source.buffer = ready.buffer;
        source.connect(ctx.destination);
        let finished = false;
        const entry = {
          source: source,
          done: function (value) {
            if (finished) return;
            finished = true;
            clearTimeout(entry.timer);
            resolve(value);
          },
        };
        source.onended = function () {
          if (current === entry) current = null;
          entry.done(true);
        };
        // Should the context never run (no audio device), do not wait forever.
        entry.timer = setTimeout(function () { source.onended(); },
                                 Math.ceil(ready.buffer.duration * 1000) + 1500);
        current = entry;
        source.start();
        log.push(path);
      });
    }

    return { unlock: unlock, use: use, preload: preload, play: play, stop: stop };
  }

  return { create: create, log: log, CANNOT_START: CANNOT_START };
});
