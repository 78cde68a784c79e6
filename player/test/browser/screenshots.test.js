'use strict';
// Each kind at desktop and at phone width, part played, saved as pictures to
// look at; at both widths nothing spills sideways and every target is 44 px.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const h = require('./harness.js');

const stage = h.useStage();

// Moves that leave marks worth seeing: a made pair, a wrong try, a right gap.
const SCENES = [
  { name: 'relacions-text', file: 'relacions-text.html', play: async function (page, sheet) {
    await page.getByRole('button', { name: sheet.pairs[0].left }).click();
    await page.getByRole('button', { name: sheet.pairs[0].right }).click();
    await page.getByRole('button', { name: sheet.pairs[1].left }).click();
  } },
  { name: 'relacions-imatges', file: 'relacions-imatges.html', play: async function (page, sheet) {
    await page.getByRole('button', { name: sheet.pairs[0].left }).click();
    await page.getByRole('button', { name: 'Imatge ' + (sheet.rightOrder.indexOf(0) + 1) }).click();
  } },
  { name: 'relacions-sons', file: 'relacions-sons.html', play: async function (page) {
    await page.getByRole('button', { name: 'Tria el so 1' }).click();
  } },
  { name: 'test', file: 'test.html', play: async function (page) {
    const q1 = page.getByRole('group', { name: /^Pregunta 1/ });
    await q1.getByRole('radio', { name: /22/ }).check();
    await q1.getByRole('button', { name: 'Comprova' }).click();
    const q2 = page.getByRole('group', { name: /^Pregunta 2/ });
    await q2.getByRole('radio', { name: /Gat/ }).check();
    await q2.getByRole('button', { name: 'Comprova' }).click();
  } },
  { name: 'test-solucio', file: 'test.html', play: async function (page) {
    const q1 = page.getByRole('group', { name: /^Pregunta 1/ });
    await q1.getByRole('radio', { name: /22/ }).check();
    await q1.getByRole('button', { name: 'Comprova' }).click();
    await page.getByRole('button', { name: 'Mostra la solució' }).click();
  } },
  { name: 'relacions-final', file: 'relacions-text.html', play: async function (page, sheet) {
    for (const pair of sheet.pairs) {
      await page.getByRole('button', { name: pair.left, exact: true }).click();
      await page.getByRole('button', { name: pair.right, exact: true }).click();
    }
  } },
  { name: 'relacions-solucio', file: 'relacions-text.html', play: async function (page, sheet) {
    await page.getByRole('button', { name: sheet.pairs[0].left, exact: true }).click();
    await page.getByRole('button', { name: sheet.pairs[0].right, exact: true }).click();
    await page.getByRole('button', { name: 'Mostra la solució' }).click();
  } },
  { name: 'text-ocult-solucio', file: 'text-ocult.html', play: async function (page, sheet) {
    await page.getByRole('textbox', { name: /^Buit 1 / }).fill(sheet.gaps[0].word);
    await page.getByRole('button', { name: 'Comprova' }).click();
    await page.getByRole('button', { name: 'Mostra la solució' }).click();
  } },
  { name: 'text-ocult', file: 'text-ocult.html', play: async function (page, sheet) {
    await page.getByRole('textbox', { name: /^Buit 1 / }).fill(sheet.gaps[0].word);
    await page.getByRole('textbox', { name: /^Buit 2 / }).fill('peis');
    await page.getByRole('button', { name: 'Comprova' }).click();
    await page.getByRole('textbox', { name: /^Buit 3 / }).fill('go');
  } },
];

async function layoutFaults(page) {
  return page.evaluate(function () {
    const faults = [];
    if (document.documentElement.scrollWidth > window.innerWidth) {
      faults.push('page is ' + document.documentElement.scrollWidth + ' px wide in ' + window.innerWidth);
    }
    const targets = document.querySelectorAll('main button, main input[type=text], main summary, ' +
                                              'label.resposta-etiqueta, label.opcio');
    // What the page says sits in the flow: it covers no control.
    document.querySelectorAll('.missatge, .resum, .estat').forEach(function (said) {
      const a = said.getBoundingClientRect();
      if (!a.width) return;
      targets.forEach(function (el) {
        const b = el.getBoundingClientRect();
        if (b.width && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && !said.contains(el)) {
          faults.push('«' + said.textContent.slice(0, 30) + '» covers ' + (el.getAttribute('aria-label') || el.textContent).trim().slice(0, 30));
        }
      });
    });
    targets.forEach(function (el) {
      const box = el.getBoundingClientRect();
      if (box.width && (box.width < 43.5 || box.height < 43.5)) {
        faults.push((el.getAttribute('aria-label') || el.textContent).trim().slice(0, 30) + ': ' +
                    Math.round(box.width) + 'x' + Math.round(box.height));
      }
    });
    return faults;
  });
}

for (const [label, viewport] of [['escriptori', h.DESKTOP], ['mobil', h.PHONE]]) {
  test('each kind at ' + viewport.width + ' px: pictures, no sideways spill, 44 px targets', async function () {
    const saved = [];
    for (const scene of SCENES) {
      const sheet = h.readSheet(stage.site, scene.file).sheet;
      const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../' + scene.file, viewport);
      await page.getByRole('heading', { level: 1 }).waitFor();
      await page.waitForFunction(function () {
        return Array.from(document.images).every(function (i) { return i.complete; });
      });
      await scene.play(page, sheet);
      assert.deepEqual(await layoutFaults(page), [], scene.name);
      saved.push(await h.screenshot(page, scene.name + '-' + label));
      await h.closePage(page);
    }

    const page = await h.openPage(stage.browser, h.fileUrl(path.join(stage.site, 'player', 'index.html')), viewport);
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Tria una carpeta…' }).click();
    await (await chooser).setFiles(stage.site);
    await page.getByRole('heading', { name: /^Hi ha \d+ fitxes$/ }).waitFor();
    assert.deepEqual(await layoutFaults(page), [], 'list of sheets');
    saved.push(await h.screenshot(page, 'llista-' + label));
    await h.closePage(page);
    console.log('# screenshots: ' + saved.join(' '));
  });
}
