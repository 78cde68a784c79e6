'use strict';
// A SCORM 1.2 learning platform on 127.0.0.1 for the browser tests of the player and the editor:
// the API of scorm-again in a host page, a package unzipped into a folder of the platform's own,
// index.html in an iframe, the platform's data of the attempt loaded first, each commit kept.

const { before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness.js');

const SCORM_AGAIN = path.join(__dirname, '..', '..', 'node_modules', 'scorm-again', 'dist', 'scorm12.js');

const HOST = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Plataforma</title>
<script src="/scorm12.js"></script></head>
<body>
<iframe title="Activitat" width="1100" height="700"></iframe>
<script>
  const config = JSON.parse(decodeURIComponent(location.hash.slice(1)));
  window.API = new Scorm12API({ lmsCommitUrl: '/commit/' + config.name, logLevel: 5 });
  const data = Object.assign({ 'cmi.core.lesson_mode': 'normal', 'cmi.core.credit': 'credit' }, config.data);
  if (config.mastery !== null) data['cmi.student_data.mastery_score'] = config.mastery;
  window.API.loadFromFlattenedJSON(data);
  window.finished = false;
  // What the activity set, as it set it (the commits carry the platform's own forms).
  window.sent = [];
  window.API.on('LMSSetValue.cmi.*', function (name, value) { window.sent.push([name, value]); });
  window.API.on('LMSFinish', function () { window.finished = true; });
  document.querySelector('iframe').src = '/' + config.name + '/index.html';
</script>
</body></html>`;

// The platform for the tests of one file: its folder (platform.root) and server live from
// before the first test to after the last; stage is the harness's (its browser opens the host).
function usePlatform(stage, folderPrefix) {
  const commits = {};
  const platform = { root: null, server: null, commits: commits };

  // The platform's own addresses: its API script, and where the API commits.
  function answerPlatform(request, response, url) {
    const commit = /^\/commit\/([\w-]+)$/.exec(url.pathname);
    if (request.method === 'POST' && commit) {
      let body = '';
      request.on('data', function (chunk) { body += chunk; });
      request.on('end', function () {
        (commits[commit[1]] = commits[commit[1]] || []).push(JSON.parse(body));
        response.writeHead(200, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify({ result: true, errorCode: 0 }));
      });
      return true;
    }
    if (url.pathname !== '/scorm12.js') return false;
    response.writeHead(200, { 'Content-Type': 'text/javascript' });
    fs.createReadStream(SCORM_AGAIN).pipe(response);
    return true;
  }

  before(async function () {
    if (!fs.existsSync(SCORM_AGAIN)) throw new Error('scorm-again is not installed: run "npm ci" in player/ (scripts/setup does).');
    platform.root = fs.mkdtempSync(path.join(os.tmpdir(), folderPrefix));
    fs.writeFileSync(path.join(platform.root, 'host.html'), HOST);
    platform.server = await h.serve(platform.root, answerPlatform);
  });

  after(async function () {
    if (platform.server) await platform.server.close();
    if (platform.root) fs.rmSync(platform.root, { recursive: true, force: true });
  });

  // The activity of the package unzipped into the folder name, in the host, on the platform's
  // data of the attempt; returns the page and the activity's frame.
  platform.visit = async function (name, data, mastery) {
    const config = { name: name, mastery: mastery === undefined ? null : mastery, data: data || {} };
    const page = await h.openPage(stage.browser, platform.server.origin + '/host.html#' + encodeURIComponent(JSON.stringify(config)));
    return { page: page, frame: page.frameLocator('iframe') };
  };

  // Waits until the platform has received more than count commits; returns the last one's cmi.core.
  platform.committedAfter = async function (name, count) {
    const deadline = Date.now() + 5000;
    while ((commits[name] || []).length <= count && Date.now() < deadline) {
      await new Promise(function (resolve) { setTimeout(resolve, 50); });
    }
    const sent = commits[name] || [];
    assert.ok(sent.length > count, 'a commit reached the platform at the end of the play');
    return sent[sent.length - 1].cmi.core;
  };

  return platform;
}

// The capitals sheet (relacions-text.html) played to its end, a wrong try first where asked.
async function playCapitals(frame, wrongFirst) {
  const { left, right } = h.columns(frame);
  await frame.getByRole('heading', { level: 1, name: 'Capitals d\'Europa' }).waitFor();
  if (wrongFirst) {
    await left.getByRole('button', { name: 'França' }).click();
    await right.getByRole('button', { name: 'Roma' }).click();
    await frame.getByRole('status').filter({ hasText: 'No fan parella' }).waitFor();
  }
  for (const [country, capital] of [['França', 'París'], ['Itàlia', 'Roma'], ['Alemanya', 'Berlín'], ['Portugal', 'Lisboa']]) {
    await left.getByRole('button', { name: country, exact: true }).click();
    await right.getByRole('button', { name: capital, exact: true }).click();
  }
  const score = wrongFirst ? '3 de 4 parelles · 75 %' : '4 de 4 parelles · 100 %';
  await frame.getByRole('status').filter({ hasText: 'Encertades a la primera: ' + score }).waitFor();
}

module.exports = { usePlatform, playCapitals };
