'use strict';
// What the Firefox tests share: Debian's firefox-esr, headless on a fresh profile, driven over
// WebDriver BiDi through puppeteer-core; pages from file:// with every other request refused and
// counted; downloads into a folder of the test's own; and the moves of a user, by role and
// accessible name.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const url = require('node:url');
const assert = require('node:assert/strict');
const h = require('../browser/harness.js');

const FIREFOX = process.env.FIREFOX_PATH || '/usr/lib/firefox-esr/firefox-esr';
const LOCAL = /^(file|data|blob):/;
const WAIT_MS = 10000;

// Firefox's own connections (updates, telemetry, safe browsing, portal checks, settings) stay
// off; anything that still tried would meet proxy, a local listener that answers nothing.
function quiet(proxy) {
  return {
    'app.update.disabledForTesting': true,
    'app.update.auto': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'browser.safebrowsing.downloads.enabled': false,
    'browser.safebrowsing.blockedURIs.enabled': false,
    'browser.safebrowsing.provider.mozilla.updateURL': '',
    'browser.search.update': false,
    'browser.newtabpage.enabled': false,
    'browser.startup.page': 0,
    'datareporting.healthreport.uploadEnabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.enabled': false,
    'toolkit.telemetry.server': '',
    'extensions.update.enabled': false,
    'extensions.getAddons.cache.enabled': false,
    'extensions.blocklist.enabled': false,
    'media.gmp-manager.url': '',
    'media.gmp-gmpopenh264.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.http.speculative-parallel-limit': 0,
    'services.settings.server': 'data:,',
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': proxy,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': proxy,
    'network.proxy.no_proxies_on': '',
  };
}

// A download goes straight into folder, asking nothing.
function downloadPrefs(folder) {
  return {
    'browser.download.dir': folder,
    'browser.download.folderList': 2,
    'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'browser.download.start_downloads_in_tmp_dir': false,
    'browser.download.alwaysOpenPanel': false,
    'browser.download.manager.showWhenStarting': false,
    'browser.helperApps.neverAsk.saveToDisk': 'text/html,application/zip,application/octet-stream',
  };
}

// The settings server given in the prefs is heeded only with this set.
function environment(folder, noAudio) {
  const env = Object.assign({}, process.env, { MOZ_REMOTE_SETTINGS_DEVTOOLS: '1' });
  if (!noAudio) return env;
  // Sound servers and cards out of reach: the browser has no audio device, whatever the machine.
  const alsa = path.join(folder, 'asound.conf');
  fs.writeFileSync(alsa, '');
  return Object.assign(env, { PULSE_SERVER: 'unix:' + path.join(folder, 'no-pulse'),
                              ALSA_CONFIG_PATH: alsa, AUDIODEV: path.join(folder, 'no-dsp') });
}

// Starts Firefox; browser.downloads is the folder its downloads land in, removed on close, which
// fails if Firefox tried to reach anything. options.noAudio: the browser finds no audio device.
async function launch(options) {
  if (!fs.existsSync(FIREFOX)) {
    throw new Error('Firefox is not at ' + FIREFOX + ': install Debian\'s firefox-esr package ' +
                    '(scripts/setup does) or set FIREFOX_PATH to the real browser binary.');
  }
  let puppeteer;
  try {
    puppeteer = require('puppeteer-core');
  } catch (e) {
    throw new Error('puppeteer-core is not installed: run "npm ci" in player/ (scripts/setup does).');
  }
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-firefox-'));
  const downloads = path.join(scratch, 'baixades');
  fs.mkdirSync(downloads);
  const proxy = await h.listenAsProxy();
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    protocol: 'webDriverBiDi',
    extraPrefsFirefox: Object.assign({}, quiet(proxy.port), downloadPrefs(downloads)),
    env: environment(scratch, options && options.noAudio),
  }).catch(function (error) {
    proxy.server.close();
    throw error;
  });
  browser.downloads = downloads;
  const close = browser.close.bind(browser);
  browser.close = async function () {
    await close();
    proxy.server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
    assert.deepEqual([...new Set(proxy.asked)], [], 'Firefox reached for nothing outside');
  };
  return browser;
}

function fileUrl(file) {
  return url.pathToFileURL(file).href;
}

// A new page in a context of its own on file; page.outside lists every request refused,
// page.errors every uncaught exception. before(page), when given, runs ahead of the page's
// own scripts.
async function openLocal(browser, file, before) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  page.errors = [];
  page.outside = [];
  page.on('pageerror', function (error) { page.errors.push(error); });
  await page.setRequestInterception(true);
  page.on('request', function (request) {
    if (request.isInterceptResolutionHandled()) return;
    if (LOCAL.test(request.url())) {
      request.continue();
      return;
    }
    page.outside.push(request.url());
    request.abort();
  });
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(fileUrl(file));
  return page;
}

async function closeLocal(page) {
  assert.deepEqual(page.errors.map(String), [], 'the page raised no uncaught exception');
  assert.deepEqual([...new Set(page.outside)], [], 'the page asked for nothing outside');
  await page.browserContext().close();
}

// --- by role and accessible name ----------------------------------------------

function quoted(text) {
  return '"' + String(text).replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';
}

function aria(role, name) {
  return '::-p-aria(' + (name === undefined ? '' : '[name=' + quoted(name) + ']') + '[role=' + quoted(role) + '])';
}

// The one element of that role and name, once it shows; within, an element to look inside.
async function find(within, role, name) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const all = await within.$$(aria(role, name));
    const shown = [];
    for (const one of all) if (await one.isVisible()) shown.push(one);
    if (shown.length === 1) return shown[0];
    if (Date.now() > deadline) {
      throw new Error('expected one ' + role + ' «' + name + '» on show, found ' + shown.length);
    }
    await new Promise(function (done) { setTimeout(done, 50); });
  }
}

async function press(within, name) {
  await (await find(within, 'button', name)).click();
}

// Types text into the text box named label, in place of what it held.
async function fill(page, label, text) {
  const box = await find(page, 'textbox', label);
  await box.evaluate(function (el) { el.select(); });
  await box.press('Backspace');
  if (text) await box.type(text);
}

async function choose(page, label, value) {
  await (await find(page, 'combobox', label)).select(value);
}

// Waits until the page's live region has said text (a RegExp) at some point.
async function waitForSaid(page, text) {
  try {
    await page.waitForFunction(function (source) {
      const pattern = new RegExp(source);
      return window.saidInRegion.some(function (said) { return pattern.test(said); });
    }, { timeout: WAIT_MS }, text.source);
  } catch (e) {
    throw new Error('the live region never said ' + text + '; it said: ' + JSON.stringify(await said(page)));
  }
}

function said(page) {
  return page.evaluate(function () { return window.saidInRegion.slice(); });
}

// The bytes of the download that action starts, once Firefox has written it whole.
async function download(browser, name, action) {
  const file = path.join(browser.downloads, name);
  await action();
  const deadline = Date.now() + WAIT_MS;
  // Firefox first leaves an empty file under the name and writes beside it into a .part.
  const whole = function () {
    return fs.existsSync(file) && fs.statSync(file).size > 0 &&
      !fs.readdirSync(browser.downloads).some(function (f) { return f.endsWith('.part'); });
  };
  while (!whole()) {
    if (Date.now() > deadline) {
      throw new Error('no download named ' + name + '; the folder holds ' + JSON.stringify(fs.readdirSync(browser.downloads)));
    }
    await new Promise(function (done) { setTimeout(done, 50); });
  }
  const bytes = fs.readFileSync(file);
  // The next one under the same name keeps it.
  fs.rmSync(file);
  return bytes;
}

module.exports = {
  FIREFOX, launch, fileUrl, openLocal, closeLocal, aria, find, press, fill, choose,
  said, waitForSaid, download,
};
