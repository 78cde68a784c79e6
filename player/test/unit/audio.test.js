'use strict';
const test = require('node:test');
const assert = require('node:assert');
const Audio = require('../../js/audio.js');

// A Web Audio context whose resume() behaves as given: 'never' settles (Firefox without a sound
// device), 'rejects', or 'runs'. It records the sounds started and ends each one at once.
function fakeContextClass(resume, started) {
  return class FakeContext {
    constructor() { this.state = 'suspended'; this.destination = {}; }
    resume() {
      if (resume === 'never') return new Promise(function () {});
      if (resume === 'rejects') return Promise.reject(new Error('no device'));
      this.state = 'running';
      return Promise.resolve();
    }
    decodeAudioData() { return Promise.resolve({ duration: 0.5 }); }
    createBufferSource() {
      const source = {
        connect: function () {},
        start: function () { started.push(source); setTimeout(function () { if (source.onended) source.onended(); }, 0); },
        stop: function () {},
      };
      return source;
    }
  };
}

const CASES = [
  { resume: 'never', plays: false },
  { resume: 'rejects', plays: false },
  { resume: 'runs', plays: true },
];

for (const c of CASES) {
  test('a context whose resume() ' + c.resume + ': the sound ' + (c.plays ? 'plays' : 'gives up, said once'), { timeout: 10000 }, async function (t) {
    const started = [];
    const said = [];
    globalThis.AudioContext = fakeContextClass(c.resume, started);
    globalThis.requestAnimationFrame = function (callback) { callback(); };
    t.after(function () { delete globalThis.AudioContext; delete globalThis.requestAnimationFrame; });
    const audio = Audio.create({ cannotStart: function (message) { said.push(message); } });
    audio.use(function () { return Promise.resolve(new Uint8Array([0x49, 0x44, 0x33, 4, 0]).buffer); });

    // A hang fails by the test's time-out; each play must end by itself.
    assert.strictEqual(await audio.play('bé.mp3'), c.plays);
    assert.strictEqual(await audio.play('mal.mp3'), c.plays);
    assert.strictEqual(started.length, c.plays ? 2 : 0);
    assert.deepStrictEqual(said, c.plays ? [] : [Audio.CANNOT_START]);
  });
}
