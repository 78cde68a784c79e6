'use strict';
// What the WebKit tests share: Debian's WebKitGTK (the engine family of Safari) in its
// MiniBrowser on a display of our own (Xvfb), driven over W3C WebDriver by a small client of
// ours through WebKitWebDriver; every connection the browser makes goes to a local proxy that
// answers nothing and takes note; elements found by the role and accessible name the engine
// computes, as a user would find them.

const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const url = require('node:url');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const h = require('../browser/harness.js');

const DRIVER = process.env.WEBKIT_DRIVER_PATH || '/usr/bin/WebKitWebDriver';
const XVFB = process.env.XVFB_PATH || '/usr/bin/Xvfb';
const WAIT_MS = 10000;
// The W3C name of an element reference in the wire format.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const KEY = { Enter: '\uE007', Backspace: '\uE003' };

function miniBrowser() {
  if (process.env.WEBKIT_BROWSER_PATH) return process.env.WEBKIT_BROWSER_PATH;
  for (const lib of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    const file = path.join(lib, 'webkit2gtk-4.1', 'MiniBrowser');
    if (fs.existsSync(file)) return file;
  }
  return null;
}

function pause(ms) {
  return new Promise(function (done) { setTimeout(done, ms); });
}

function freePort() {
  return new Promise(function (resolve, reject) {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', function () {
      const port = server.address().port;
      server.close(function () { resolve(port); });
    });
  });
}

// Starts Xvfb on a free display; resolves with { display, process }.
function startDisplay() {
  return new Promise(function (resolve, reject) {
    const xvfb = spawn(XVFB, ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let said = '';
    let errors = '';
    xvfb.stderr.on('data', function (d) { errors += d; });
    xvfb.stdio[3].on('data', function (d) {
      said += d;
      if (said.includes('\n')) resolve({ display: ':' + said.trim(), process: xvfb });
    });
    xvfb.once('error', reject);
    xvfb.once('exit', function (code) { reject(new Error('Xvfb ended (' + code + ') before it gave a display: ' + errors)); });
  });
}

// --- the wire ------------------------------------------------------------------

async function call(base, method, where, body) {
  const response = await fetch(base + where, {
    method: method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) {
    const v = answer.value || {};
    const error = new Error(method + ' ' + where + ': ' + v.error + ': ' + v.message);
    error.code = v.error;
    throw error;
  }
  return answer.value;
}

function elementOf(session, value) {
  return new Element(session, value[ELEMENT]);
}

// Arguments for a script: elements as references.
function wire(args) {
  return args.map(function (a) { return a instanceof Element ? { [ELEMENT]: a.id } : a; });
}

class Element {
  constructor(session, id) {
    this.session = session;
    this.id = id;
  }
  get(what) { return this.session.call('GET', '/element/' + this.id + '/' + what); }
  role() { return this.get('computedrole'); }
  label() { return this.get('computedlabel'); }
  text() { return this.get('text'); }
  displayed() { return this.get('displayed'); }
  click() { return this.session.call('POST', '/element/' + this.id + '/click', {}); }
  type(text) { return this.session.call('POST', '/element/' + this.id + '/value', { text: text }); }
  async all(css) {
    const found = await this.session.call('POST', '/element/' + this.id + '/elements', { using: 'css selector', value: css });
    const session = this.session;
    return found.map(function (v) { return elementOf(session, v); });
  }
  // Runs fn(element, ...args) in the page.
  run(fn, ...args) { return this.session.run(fn, this, ...args); }
}

class Session {
  constructor(base, id) {
    this.base = base + '/session/' + id;
  }
  call(method, where, body) { return call(this.base, method, where || '', body); }
  go(address) { return this.call('POST', '/url', { url: address }); }
  async all(css) {
    const found = await this.call('POST', '/elements', { using: 'css selector', value: css });
    const session = this;
    return found.map(function (v) { return elementOf(session, v); });
  }
  // Runs fn(...args) in the page and gives back what it returns (elements as Element).
  async run(fn, ...args) {
    const value = await this.call('POST', '/execute/sync',
      { script: 'return (' + fn.toString() + ').apply(null, arguments);', args: wire(args) });
    return this.unwire(value);
  }
  // Runs fn(...args) in the page and waits for the promise it returns.
  async settle(fn, ...args) {
    const script = 'const done = arguments[arguments.length - 1];' +
      'Promise.resolve((' + fn.toString() + ').apply(null, Array.prototype.slice.call(arguments, 0, -1)))' +
      '.then(function (v) { done({ ok: v }); }, function (e) { done({ failed: String(e) }); });';
    const value = await this.call('POST', '/execute/async', { script: script, args: wire(args) });
    if (value.failed !== undefined) throw new Error('in the page: ' + value.failed);
    return this.unwire(value.ok);
  }
  unwire(value) {
    if (value && typeof value === 'object' && value[ELEMENT]) return elementOf(this, value);
    if (Array.isArray(value)) return value.map(this.unwire, this);
    return value;
  }
}

// --- the browser ---------------------------------------------------------------

// Starts a display, the driver and a browser session; close() ends them all and fails if the
// browser tried to reach anything outside.
async function launch() {
  const browserBinary = miniBrowser();
  if (!fs.existsSync(DRIVER)) {
    throw new Error('WebKitWebDriver is not at ' + DRIVER + ': install Debian\'s webkit2gtk-driver package ' +
                    '(scripts/setup does) or set WEBKIT_DRIVER_PATH.');
  }
  if (!browserBinary) {
    throw new Error('WebKitGTK\'s MiniBrowser is not found: install Debian\'s libwebkit2gtk-4.1-0 ' +
                    '(webkit2gtk-driver brings it) or set WEBKIT_BROWSER_PATH.');
  }
  if (!fs.existsSync(XVFB)) throw new Error('Xvfb is not at ' + XVFB + ': install Debian\'s xvfb package (scripts/setup does).');

  const ended = [];
  const end = async function () {
    for (const stop of ended.reverse()) await stop();
  };
  try {
    const screen = await startDisplay();
    ended.push(function () { return stopProcess(screen.process); });
    const proxy = await h.listenAsProxy();
    ended.push(function () { return new Promise(function (done) { proxy.server.close(done); }); });
    const port = await freePort();
    let driverSaid = '';
    const driver = spawn(DRIVER, ['--host=127.0.0.1', '--port=' + port],
                         { env: Object.assign({}, process.env, { DISPLAY: screen.display }), stdio: ['ignore', 'pipe', 'pipe'] });
    driver.stdout.on('data', function (d) { driverSaid += d; });
    driver.stderr.on('data', function (d) { driverSaid += d; });
    ended.push(function () { return stopProcess(driver); });
    const base = 'http://127.0.0.1:' + port;
    await waitForDriver(base, driver, function () { return driverSaid; });

    const local = '127.0.0.1:' + proxy.port;
    const made = await call(base, 'POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: browserBinary, args: ['--automation'] },
      proxy: { proxyType: 'manual', httpProxy: local, sslProxy: local, noProxy: [] },
    } } });
    const session = new Session(base, made.sessionId);
    ended.push(function () { return session.call('DELETE', '').catch(function () {}); });
    session.version = made.capabilities.browserVersion;
    session.close = async function () {
      await end();
      assert.deepEqual([...new Set(proxy.asked)], [], 'WebKit reached for nothing outside');
    };
    return session;
  } catch (error) {
    await end();
    throw error;
  }
}

async function waitForDriver(base, driver, said) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    if (driver.exitCode !== null) throw new Error('WebKitWebDriver ended (' + driver.exitCode + '): ' + said());
    try {
      const status = await call(base, 'GET', '/status');
      if (status.ready) return;
    } catch (e) {
      // Not listening yet.
    }
    if (Date.now() > deadline) throw new Error('WebKitWebDriver never became ready: ' + said());
    await pause(50);
  }
}

function stopProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise(function (done) {
    child.once('exit', done);
    child.kill('SIGTERM');
  });
}

function fileUrl(file) {
  return url.pathToFileURL(file).href;
}

// Opens file, then keeps in the page every uncaught error (window.failuresSeen) and every text
// its live region says (window.saidInRegion). A classic WebDriver cannot run a script ahead of
// the page's own, so what happens while it loads is checked by what it then shows.
async function open(session, file) {
  await session.go(fileUrl(file));
  await session.run(function () {
    window.failuresSeen = [];
    window.addEventListener('error', function (e) { window.failuresSeen.push(String(e.message)); });
    window.addEventListener('unhandledrejection', function (e) { window.failuresSeen.push(String(e.reason)); });
  });
  await session.run(h.listenToRegion);
}

async function checkClean(session) {
  assert.deepEqual(await session.run(function () { return window.failuresSeen; }), [], 'the page raised no uncaught exception');
}

// --- by role and accessible name ----------------------------------------------

// Where elements of a role can be, narrowed before the engine is asked for role and name.
const CANDIDATES = {
  button: 'button, [role="button"], input[type="button"], input[type="submit"], input[type="reset"]',
  textbox: 'input, textarea, [role="textbox"], [contenteditable]',
  heading: 'h1, h2, h3, h4, h5, h6, [role="heading"]',
  listbox: 'select, [role="listbox"]',
  combobox: 'select, input, [role="combobox"]',
  option: 'option, [role="option"]',
  radio: 'input[type="radio"], [role="radio"]',
  group: 'fieldset, [role="group"]',
  alertdialog: 'dialog, [role="alertdialog"]',
  dialog: 'dialog, [role="dialog"]',
};

function squash(text) {
  return String(text).replace(/\s+/g, ' ').trim();
}

// Every element of role on show within (the session or an element) whose accessible name is
// name (a string, whole; a RegExp; or undefined for any).
async function findAll(within, role, name) {
  const shown = [];
  for (const one of await within.all(CANDIDATES[role] || '[role="' + role + '"]')) {
    try {
      if (!(await one.displayed()) || (await one.role()) !== role) continue;
      if (name !== undefined) {
        const label = squash(await one.label());
        if (name instanceof RegExp ? !name.test(label) : label !== squash(name)) continue;
      }
      shown.push(one);
    } catch (e) {
      // Gone from the page while it was looked at.
      if (e.code !== 'stale element reference' && e.code !== 'no such element') throw e;
    }
  }
  return shown;
}

// The one element of that role and name, once it shows.
async function find(within, role, name) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const shown = await findAll(within, role, name);
    if (shown.length === 1) return shown[0];
    if (Date.now() > deadline) {
      throw new Error('expected one ' + role + ' «' + name + '» on show, found ' + shown.length);
    }
    await pause(50);
  }
}

async function press(within, name) {
  await (await find(within, 'button', name)).click();
}

// Types text into the text box named label, in place of what it held.
async function fill(session, label, text) {
  const box = await find(session, 'textbox', label);
  // Focused first: a driver puts the caret at the end of a box it has to focus itself.
  await box.run(function (el) { el.focus(); el.select(); });
  await box.type(KEY.Backspace + (text || ''));
}

// Waits until fn(...args) in the page returns something true, and gives it back.
async function waitFor(session, what, fn, ...args) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const value = await session.run(fn, ...args);
    if (value) return value;
    if (Date.now() > deadline) throw new Error('waited in vain for ' + what);
    await pause(50);
  }
}

function said(session) {
  return session.run(function () { return window.saidInRegion.slice(); });
}

// Waits until the page's live region has said text (a RegExp) at some point.
async function waitForSaid(session, text) {
  try {
    await waitFor(session, 'the live region to say ' + text, function (source) {
      const pattern = new RegExp(source);
      return window.saidInRegion.some(function (s) { return pattern.test(s); });
    }, text.source);
  } catch (e) {
    throw new Error('the live region never said ' + text + '; it said: ' + JSON.stringify(await said(session)));
  }
}

// From now on, each file the page hands to a download (a blob: link clicked) is kept with its
// name, and the link goes nowhere: the browser's own download is not what is under test.
function keepDownloads(session) {
  return session.run(function () {
    const blobs = new Map();
    const made = URL.createObjectURL;
    URL.createObjectURL = function (blob) {
      const address = made.call(URL, blob);
      blobs.set(address, blob);
      return address;
    };
    window.downloadsKept = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (this.hasAttribute('download') && blobs.has(this.href)) {
        window.downloadsKept.push({ name: this.download, blob: blobs.get(this.href) });
        return;
      }
      click.call(this);
    };
  });
}

// The name and bytes of the next download that action starts.
async function download(session, action) {
  const before = await session.run(function () { return window.downloadsKept.length; });
  await action();
  await waitFor(session, 'a download', function (n) { return window.downloadsKept.length > n; }, before);
  const kept = await session.settle(function (n) {
    const one = window.downloadsKept[n];
    return one.blob.arrayBuffer().then(function (buffer) {
      const bytes = new Uint8Array(buffer);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { name: one.name, type: one.blob.type, base64: btoa(text) };
    });
  }, before);
  return { name: kept.name, type: kept.type, bytes: Buffer.from(kept.base64, 'base64') };
}

module.exports = {
  KEY, launch, fileUrl, open, checkClean, findAll, find, press, fill, waitFor, said, waitForSaid,
  keepDownloads, download,
};
