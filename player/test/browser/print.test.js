'use strict';
// A sheet on paper: "Imprimeix" and "Imprimeix les solucions" print the page
// itself; the PDF the browser makes of it, read back as text with pdftotext,
// holds the worksheet or its key and nothing of the play.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness.js');

const stage = h.useStage();
const BUTTONS = ['Imprimeix', 'Torna a començar', 'Mostra la solució', 'Comprova', 'Escolta', 'Tria ',
                 'Parelles fetes', 'Preguntes resoltes', 'Paraules encertades', 'Distingeix'];
const LETTERS = 'ABCDE';

function pdfText(file) {
  try {
    return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  } catch (error) {
    if (error.code === 'ENOENT') throw new Error('pdftotext is missing: install Debian\'s poppler-utils (scripts/setup does).');
    throw error;
  }
}

// One line of text per printed line, blanks folded.
function lines(text) {
  return text.split('\n').map(function (l) { return l.replace(/\s+/g, ' ').trim(); }).filter(Boolean);
}

function escape(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// What each kind's worksheet and key must and must not hold.
const KINDS = [
  {
    file: 'relacions-text.html',
    check: function (sheet, sheetLines, keyLines) {
      // A row: the left member and its line, then the right member of that row.
      const abc = 'abcdefghij';
      sheet.leftOrder.forEach(function (m, k) {
        const left = (k + 1) + '. ' + sheet.pairs[m].left;
        const right = abc[k] + ') ' + sheet.pairs[sheet.rightOrder[k]].right;
        const letter = abc[sheet.rightOrder.indexOf(m)];
        assert.ok(sheetLines.includes(left + ' ' + right), 'worksheet row «' + left + ' ' + right + '», no letter written');
        assert.ok(keyLines.includes(left + ' ' + letter + ' ' + right), 'key row «' + left + ' ' + letter + ' ' + right + '»');
      });
    },
  },
  {
    // Over HTTP two of its three images are found (the third is written in other letter case).
    file: 'relacions-imatges.html', images: 2,
    check: function (sheet, sheetLines) {
      assert.ok(sheetLines.some(function (l) { return l.endsWith('Falta la imatge: Vaca.PNG'); }), 'the missing image is named on paper');
      sheet.leftOrder.forEach(function (m, k) {
        assert.ok(sheetLines.some(function (l) { return l.startsWith((k + 1) + '. ' + sheet.pairs[m].left); }));
      });
    },
  },
  {
    file: 'relacions-sons.html',
    check: function (sheet, sheetLines) {
      sheet.leftOrder.forEach(function (m, k) {
        const member = (k + 1) + '. (so: ' + path.basename(sheet.pairs[m].left) + ')';
        assert.ok(sheetLines.some(function (l) { return l.includes(member); }), 'worksheet holds ' + member);
      });
    },
  },
  {
    file: 'test.html',
    check: function (sheet, sheetLines, keyLines) {
      // The lines of question n: from its number to the next one's.
      const block = function (all, n) {
        const from = all.findIndex(function (l) { return l.startsWith(n + '.'); });
        const to = all.findIndex(function (l, i) { return i > from && l.startsWith((n + 1) + '.'); });
        assert.ok(from >= 0, 'question ' + n + ' is printed');
        return all.slice(from, to < 0 ? undefined : to);
      };
      sheet.questions.forEach(function (q) {
        const onSheet = block(sheetLines, q.number);
        const onKey = block(keyLines, q.number);
        assert.equal(onSheet[0], (q.number + '. ' + q.text).trim(), 'question ' + q.number);
        q.answers.forEach(function (answer, a) {
          const box = LETTERS[a] + ' ' + answer;
          assert.ok(onSheet.includes('☐ ' + box), 'worksheet: ☐ ' + box);
          const ticked = onKey.includes('☒ ' + box + ' ✓');
          assert.equal(ticked, a === q.right, 'key: ' + box + (a === q.right ? ' ticked' : ' not ticked'));
        });
      });
      assert.ok(!sheetLines.some(function (l) { return /[☒✓]/.test(l); }), 'no answer marked on the worksheet');
    },
  },
  {
    file: 'text-ocult.html',
    check: function (sheet, sheetLines, keyLines) {
      // From the instructions on: the title above may hold a hidden word.
      const body = function (all) { return all.slice(all.findIndex(function (l) { return l.startsWith('Escriu'); })).join(' '); };
      const sheetText = body(sheetLines);
      const keyText = body(keyLines);
      // Each word in its place: the few characters before it, then the word.
      sheet.segments.forEach(function (segment, i) {
        if (segment.gap === undefined) return;
        const before = (sheet.segments[i - 1] ? sheet.segments[i - 1].text : '').replace(/\s+/g, ' ').slice(-4);
        const placed = before + sheet.gaps[segment.gap].word;
        assert.ok(!sheetText.includes(placed), 'the worksheet hides «' + placed + '»');
        assert.ok(keyText.includes(placed), 'the key fills in «' + placed + '»');
      });
      const words = sheet.gaps.map(function (g) { return g.word; }).sort(function (a, b) { return a.localeCompare(b, 'ca'); });
      const bank = sheetLines.slice(sheetLines.indexOf('Paraules') + 1).join(' ');
      assert.match(bank, new RegExp(words.map(escape).join(' +')), 'the word bank, in alphabetical order');
    },
  },
];

for (const kind of KINDS) {
  test(kind.file + ': the worksheet and its key on paper', async function () {
    const sheet = h.readSheet(stage.site, kind.file).sheet;
    const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../' + kind.file);
    await page.getByRole('heading', { level: 1 }).waitFor();
    await page.evaluate(function () {
      window.printed = 0;
      window.print = function () { window.printed += 1; };
    });
    const texts = {};
    for (const [name, button] of [['fitxa', 'Imprimeix'], ['solucions', 'Imprimeix les solucions']]) {
      await page.getByRole('button', { name: button, exact: true }).click();
      await page.waitForFunction(function (n) { return window.printed === n; }, name === 'fitxa' ? 1 : 2);
      const file = path.join(h.SCREENSHOTS, 'imprimeix-' + path.basename(kind.file, '.html') + '-' + name + '.pdf');
      fs.mkdirSync(h.SCREENSHOTS, { recursive: true });
      await page.pdf({ path: file, format: 'A4' });
      execFileSync('pdftoppm', ['-png', '-r', '50', '-f', '1', '-l', '1', file, file.replace(/\.pdf$/, '')]);
      texts[name] = pdfText(file);
      if (kind.images !== undefined) {
        const list = execFileSync('pdfimages', ['-list', file], { encoding: 'utf8' }).trim().split('\n').slice(2);
        assert.equal(list.length, kind.images, name + ': the images found are printed');
      }
    }
    assert.equal(await page.evaluate(function () { return window.printed; }), 2, 'each button prints the page');
    for (const [name, text] of Object.entries(texts)) {
      BUTTONS.forEach(function (word) { assert.ok(!text.includes(word), name + ' prints no «' + word + '»'); });
    }
    assert.ok(!texts.fitxa.includes('Solucions'));
    assert.ok(texts.solucions.includes('Solucions'));
    kind.check(sheet, lines(texts.fitxa), lines(texts.solucions));
    await h.closePage(page);
  });
}
