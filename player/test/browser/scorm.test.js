'use strict';
// A SCORM package made by the real program, run by a host page on 127.0.0.1
// that serves the SCORM 1.2 API of scorm-again, as a learning platform does:
// the package unzipped, index.html in an iframe, the mastery score read from
// the manifest. A play wrong-then-right must have its score and status
// committed to the platform before the student leaves.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const h = require('./harness.js');

const stage = h.useStage();
const SCORM_AGAIN = path.join(__dirname, '..', '..', 'node_modules', 'scorm-again', 'dist', 'scorm12.js');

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
  window.finished = false;
  window.API.on('LMSFinish', function () { window.finished = true; });
  document.querySelector('iframe').src = '/' + config.name + '/index.html';
</script>
</body></html>`;

let root = null;
let server = null;
const commits = {};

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
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'fitxes-scorm-'));
  fs.writeFileSync(path.join(root, 'host.html'), HOST);
  server = await h.serve(root, answerPlatform);
});

after(async function () {
  if (server) await server.close();
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

// Exports the package, unzips it where the host serves it; returns the manifest's mastery score.
function installPackage(name, passMark) {
  const program = process.env.FITXES_PROGRAM;
  if (!program || !fs.existsSync(program)) throw new Error('FITXES_PROGRAM must name the built fitxes program (CTest sets it).');
  const zip = path.join(root, name + '.zip');
  const args = ['--export-scorm', zip].concat(passMark === null ? [] : ['--pass-mark', String(passMark)],
                                             [path.join(stage.site, 'relacions-text.html')]);
  const exported = spawnSync(program, args, { encoding: 'utf8' });
  assert.equal(exported.status, 0, exported.stderr);
  const unzipped = spawnSync('unzip', ['-q', zip, '-d', path.join(root, name)], { encoding: 'utf8' });
  if (unzipped.error) throw new Error('unzip is not installed (scripts/setup installs it): ' + unzipped.error.message);
  assert.equal(unzipped.status, 0, unzipped.stderr);
  assert.deepEqual(fs.readdirSync(path.join(root, name)).sort(), ['imsmanifest.xml', 'index.html']);
  const manifest = fs.readFileSync(path.join(root, name, 'imsmanifest.xml'), 'utf8');
  const mastery = /<adlcp:masteryscore>(\d+)<\/adlcp:masteryscore>/.exec(manifest);
  return mastery ? mastery[1] : null;
}

async function play(frame, wrongFirst) {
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

// Waits until the platform has received more than count commits; returns the last one's cmi.core.
async function committedAfter(name, count) {
  const deadline = Date.now() + 5000;
  while ((commits[name] || []).length <= count && Date.now() < deadline) {
    await new Promise(function (resolve) { setTimeout(resolve, 50); });
  }
  const sent = commits[name] || [];
  assert.ok(sent.length > count, 'a commit reached the platform at the end of the play');
  return sent[sent.length - 1].cmi.core;
}

const ROWS = [
  { name: 'no-mark', passMark: null, platformMark: true, status: 'completed' },
  { name: 'mark-80', passMark: 80, platformMark: true, status: 'failed' },
  // A platform that does not pass the manifest's mastery score on: the export's mark counts.
  { name: 'mark-70-export-only', passMark: 70, platformMark: false, status: 'passed' },
];

for (const row of ROWS) {
  test('SCORM package, ' + row.name + ': score 75 and «' + row.status + '» committed at the end, again after a new play', async function () {
    const mastery = installPackage(row.name, row.passMark);
    assert.equal(mastery, row.passMark === null ? null : String(row.passMark));
    const origin = server.origin;
    const config = { name: row.name, mastery: row.platformMark ? mastery : null };
    const page = await h.openPage(stage.browser, origin + '/host.html#' + encodeURIComponent(JSON.stringify(config)));
    const frame = page.frameLocator('iframe');
    await play(frame, true);

    // Committed at the end, while the student is still on the page.
    const core = await committedAfter(row.name, 0);
    assert.equal(String(core.score.raw), '75');
    assert.equal(String(core.score.min), '0');
    assert.equal(String(core.score.max), '100');
    assert.equal(core.lesson_status, row.status);
    assert.equal(await page.evaluate(function () { return window.finished; }), false);

    // Played again, all right at the first try: reported and committed again.
    const before = commits[row.name].length;
    await frame.getByRole('button', { name: 'Torna a començar' }).click();
    await play(frame, false);
    const again = await committedAfter(row.name, before);
    assert.equal(String(again.score.raw), '100');
    assert.equal(again.lesson_status, row.passMark === null ? 'completed' : 'passed');

    // Leaving the activity finishes the session.
    await page.evaluate(function () { document.querySelector('iframe').src = 'about:blank'; });
    await page.waitForFunction(function () { return window.finished; });
    await h.closePage(page);
  });
}
