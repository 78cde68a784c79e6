'use strict';
// A SCORM package made by the editor, played as a learning platform runs it: unzipped on
// 127.0.0.1 beside the SCORM 1.2 API of scorm-again, index.html in an iframe, the mastery score
// read from the manifest. A play wrong-then-right commits its score and status at its end.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('../../../player/test/browser/harness.js');
const support = require('../support/installed.js');
const ScormPackage = require('../../js/scorm-package.js');

const stage = h.useStage();
const SCORM_AGAIN = path.resolve(__dirname, '..', '..', '..', 'player', 'node_modules', 'scorm-again', 'dist', 'scorm12.js');
const SHEET = 'relacions-text.html';
const SOUNDS = ['sons/correcte.au', 'sons\\incorrecte.au', 'sons/fi.au'];

const HOST = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Plataforma</title>
<script src="/scorm12.js"></script></head>
<body>
<iframe title="Activitat" width="1100" height="700"></iframe>
<script>
  const config = JSON.parse(decodeURIComponent(location.hash.slice(1)));
  window.API = new Scorm12API({ lmsCommitUrl: '/commit/' + config.name, logLevel: 5 });
  if (config.mastery !== null) {
    window.API.loadFromFlattenedJSON({ 'cmi.student_data.mastery_score': config.mastery });
  }
  document.querySelector('iframe').src = '/' + config.name + '/index.html';
</script>
</body></html>`;

let root = null;
let server = null;
const commits = {};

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
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-editor-scorm-'));
  fs.writeFileSync(path.join(root, 'host.html'), HOST);
  server = await h.serve(root, answerPlatform);
});

after(async function () {
  if (server) await server.close();
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

// The editor's package of the sheet and its sounds, unzipped where the host serves it; the
// manifest's mastery score.
async function installPackage(name, passMark) {
  const { playerDir } = support.installed();
  const sheet = {
    bytes: new Uint8Array(fs.readFileSync(path.join(stage.site, SHEET))),
    name: SHEET,
    media: SOUNDS.map(function (written) {
      return { path: written, bytes: new Uint8Array(fs.readFileSync(path.join(stage.site, written.replace('\\', '/')))), type: 'audio/basic' };
    }),
    missing: [],
  };
  const zip = await ScormPackage.build(support.playerFiles(playerDir), sheet, passMark);
  const entries = support.zipEntries(zip);
  assert.deepEqual(entries.map(function (e) { return e.name; }), ['imsmanifest.xml', 'index.html']);
  fs.mkdirSync(path.join(root, name));
  for (const entry of entries) fs.writeFileSync(path.join(root, name, entry.name), entry.bytes);
  const mastery = /<adlcp:masteryscore>(\d+)<\/adlcp:masteryscore>/.exec(Buffer.from(entries[0].bytes).toString('utf8'));
  return mastery ? mastery[1] : null;
}

async function play(frame) {
  const { left, right } = h.columns(frame);
  await frame.getByRole('heading', { level: 1, name: 'Capitals d\'Europa' }).waitFor();
  await left.getByRole('button', { name: 'França' }).click();
  await right.getByRole('button', { name: 'Roma' }).click();
  await frame.getByRole('status').filter({ hasText: 'No fan parella' }).waitFor();
  for (const [country, capital] of [['França', 'París'], ['Itàlia', 'Roma'], ['Alemanya', 'Berlín'], ['Portugal', 'Lisboa']]) {
    await left.getByRole('button', { name: country, exact: true }).click();
    await right.getByRole('button', { name: capital, exact: true }).click();
  }
  await frame.getByRole('status').filter({ hasText: 'Encertades a la primera: 3 de 4 parelles · 75 %' }).waitFor();
}

async function lastCommit(name) {
  const deadline = Date.now() + 5000;
  while (!(commits[name] || []).length && Date.now() < deadline) {
    await new Promise(function (resolve) { setTimeout(resolve, 50); });
  }
  const sent = commits[name] || [];
  assert.ok(sent.length > 0, 'a commit reached the platform at the end of the play');
  return sent[sent.length - 1].cmi.core;
}

const ROWS = [
  { name: 'no-mark', passMark: null, status: 'completed' },
  { name: 'mark-80', passMark: 80, status: 'failed' },
  { name: 'mark-70', passMark: 70, status: 'passed' },
];

for (const row of ROWS) {
  test('the editor\'s SCORM package, ' + row.name + ': score 75 and «' + row.status + '» committed at the end', async function () {
    const mastery = await installPackage(row.name, row.passMark);
    assert.equal(mastery, row.passMark === null ? null : String(row.passMark));
    const config = { name: row.name, mastery: mastery };
    const page = await h.openPage(stage.browser, server.origin + '/host.html#' + encodeURIComponent(JSON.stringify(config)));
    await play(page.frameLocator('iframe'));
    const core = await lastCommit(row.name);
    assert.equal(String(core.score.raw), '75');
    assert.equal(core.lesson_status, row.status);
    await h.closePage(page);
  });
}
