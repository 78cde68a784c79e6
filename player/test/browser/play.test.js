'use strict';
// The end of a play for each kind: the summary and its figures, the end as
// data (fitxes:final), "Mostra la solució", "Torna a començar", and the three
// buttons with the keyboard alone.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const stage = h.useStage();

async function makePair(page, sheet, leftMember, rightMember) {
  const { left, right } = h.columns(page);
  await left.getByRole('button', { name: sheet.pairs[leftMember].left, exact: true }).click();
  await right.getByRole('button', { name: sheet.pairs[rightMember].right, exact: true }).click();
}

async function answer(page, sheet, n, letter) {
  const q = h.question(page, n);
  await q.getByRole('radio', { name: new RegExp('^' + letter) }).check();
  await q.getByRole('button', { name: 'Comprova' }).click();
}

async function fillGaps(page, sheet, words) {
  const total = sheet.gaps.length;
  for (let n = 1; n <= total; n += 1) {
    const box = h.gap(page, n, total);
    if (await box.count()) await box.fill(words[n - 1]);
  }
  await page.getByRole('button', { name: 'Comprova' }).click();
}

const RIGHT_LETTER = function (sheet, n) { return 'ABCDE'[sheet.questions[n - 1].right]; };

// Each kind: how to make one wrong check, one right check, and play the rest
// to the end; what its counter says at the start; and what the solution shows.
const KINDS = [
  {
    kind: 'relacions', file: 'relacions-text.html', title: 'Capitals d\'Europa', noun: 'parelles', one: 'parella',
    // The wrong pair is chosen left first: it counts against the left member's pair.
    wrong: function (page, sheet) { return makePair(page, sheet, 0, 1); },
    oneRight: function (page, sheet) { return makePair(page, sheet, 0, 0); },
    rest: async function (page, sheet) {
      for (let m = 0; m < sheet.pairs.length; m += 1) {
        const done = await h.columns(page).left.getByRole('button', { name: sheet.pairs[m].left + ', parella' }).count();
        if (!done) await makePair(page, sheet, m, m);
      }
    },
    shown: async function (page, sheet) {
      const { left } = h.columns(page);
      assert.equal(await left.getByRole('button', { name: /, de la solució$/ }).count(), sheet.pairs.length - 1);
      assert.equal(await page.locator('.membre.mostrada').count(), 2 * (sheet.pairs.length - 1));
      assert.deepEqual((await page.locator('.columna-esquerra .insignia').allTextContents()).sort(),
                       sheet.pairs.map(function (p, i) { return String(i + 1); }));
      // Nothing goes on but "Torna a començar".
      await left.getByRole('button').first().click({ force: true });
      await h.waitForStatus(page, 'Ja s\'ha acabat');
    },
  },
  {
    kind: 'test', file: 'test.html', title: 'Test de prova', noun: 'preguntes', one: 'pregunta',
    wrong: function (page, sheet) { return answer(page, sheet, 1, RIGHT_LETTER(sheet, 1) === 'A' ? 'B' : 'A'); },
    oneRight: function (page, sheet) { return answer(page, sheet, 1, RIGHT_LETTER(sheet, 1)); },
    rest: async function (page, sheet) {
      for (let n = 1; n <= sheet.questions.length; n += 1) {
        if (await h.question(page, n).getByRole('radio', { disabled: true }).count()) continue;
        await answer(page, sheet, n, RIGHT_LETTER(sheet, n));
      }
    },
    shown: async function (page, sheet) {
      for (let n = 2; n <= sheet.questions.length; n += 1) {
        const q = h.question(page, n);
        await q.getByText('Solució: ' + RIGHT_LETTER(sheet, n)).waitFor();
        assert.equal(await q.getByRole('radio', { name: /resposta bona \(solució\)/ }).count(), 1);
        assert.equal(await q.getByRole('radio', { disabled: false }).count(), 0, 'question ' + n + ' is closed');
      }
    },
  },
  {
    kind: 'text', file: 'text-ocult.html', title: 'El gat', noun: 'paraules', one: 'paraula',
    wrong: function (page, sheet) {
      const words = sheet.gaps.map(function (g) { return g.word; });
      words[0] = 'xyz';
      return fillGaps(page, sheet, words);
    },
    oneRight: function (page, sheet) {
      return fillGaps(page, sheet, sheet.gaps.map(function (g, i) { return i === 0 ? g.word : ''; }));
    },
    rest: function (page, sheet) { return fillGaps(page, sheet, sheet.gaps.map(function (g) { return g.word; })); },
    shown: async function (page, sheet) {
      assert.equal(await page.getByRole('textbox').count(), 0);
      assert.deepEqual(await page.locator('.mostrat').evaluateAll(function (all) {
        return all.map(function (e) { return e.firstChild.textContent; });
      }), sheet.gaps.slice(1).map(function (g) { return g.word; }));
      assert.equal(await page.getByRole('button', { name: 'Comprova' }).getAttribute('aria-disabled'), 'true');
    },
  },
];

async function open(kind) {
  const read = h.readSheet(stage.site, kind.file);
  const page = await h.openPage(stage.browser, stage.server.origin + '/player/index.html?fitxa=../' + kind.file);
  await page.getByRole('heading', { level: 1, name: kind.title }).waitFor();
  await page.evaluate(function () {
    window.ends = [];
    document.addEventListener('fitxes:final', function (event) { window.ends.push(event.detail); });
  });
  return { page: page, sheet: read.sheet };
}

// The solution line, in the singular for one item.
function shownLine(n, kind) {
  return 'Amb la solució: ' + (n === 1 ? '1 ' + kind.one + ' mostrada, que no compta.'
    : n + ' ' + kind.noun + ' mostrades, que no compten.');
}

function ends(page) {
  return page.evaluate(function () { return window.ends; });
}

// What the exercise shows, counters and orders included.
function exercise(page) {
  return page.locator('main > section, main > form').first().innerText();
}

for (const kind of KINDS) {
  test(kind.kind + ': one wrong first try, then the end: the summary has the focus and the figures', async function () {
    const { page, sheet } = await open(kind);
    const total = kind.kind === 'relacions' ? sheet.pairs.length
      : kind.kind === 'test' ? sheet.questions.length : sheet.gaps.length;
    await kind.wrong(page, sheet);
    await kind.rest(page, sheet);
    const percent = Math.floor((200 * (total - 1) + total) / (2 * total));
    const figures = 'Encertades a la primera: ' + (total - 1) + ' de ' + total + ' ' + kind.noun + ' · ' +
      percent + '\u00a0% · 1 error.';
    await h.waitForStatus(page, 'Has acabat! ' + figures);
    const summary = page.locator('.resum');
    assert.equal(await summary.evaluate(function (el) { return el === document.activeElement; }), true,
                 'the focus is on the summary');
    assert.match(await summary.innerText(), new RegExp(figures.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
    assert.deepEqual(await ends(page), [{ kind: kind.kind, right: total, total: total, firstTry: total - 1,
                                          errors: 1, score: percent }]);
    await h.closePage(page);
  });

  test(kind.kind + ': the solution after one check shows every item left, and counts none of them', async function () {
    const { page, sheet } = await open(kind);
    assert.equal(await page.getByRole('button', { name: 'Mostra la solució' }).count(), 0, 'not before a check');
    assert.equal(await page.getByRole('button', { name: 'Torna a començar' }).count(), 0, 'not before a move');
    await kind.oneRight(page, sheet);
    await page.getByRole('button', { name: 'Mostra la solució' }).click();
    const end = (await ends(page))[0];
    assert.ok(end, 'the end is reported');
    assert.equal(end.right, 1);
    assert.equal(end.firstTry, 1);
    assert.equal(end.score, Math.floor((200 + end.total) / (2 * end.total)));
    await page.getByText(shownLine(end.total - 1, kind)).waitFor();
    await kind.shown(page, sheet);
    assert.equal(await page.getByRole('button', { name: 'Mostra la solució' }).count(), 0);
    assert.equal(await page.getByRole('button', { name: 'Torna a començar' }).count(), 1);
    assert.equal((await ends(page)).length, 1, 'reported once');
    await h.closePage(page);
  });

  test(kind.kind + ': the solution of the one item left says it in the singular', async function () {
    const { page, sheet } = await open(kind);
    await kind.oneRight(page, sheet);
    if (kind.kind === 'test') {
      for (let n = 2; n < sheet.questions.length; n += 1) await answer(page, sheet, n, RIGHT_LETTER(sheet, n));
    } else if (kind.kind === 'relacions') {
      for (let m = 1; m + 1 < sheet.pairs.length; m += 1) await makePair(page, sheet, m, m);
    } else {
      await fillGaps(page, sheet, sheet.gaps.map(function (g, i) { return i + 1 < sheet.gaps.length ? g.word : ''; }));
    }
    await page.getByRole('button', { name: 'Mostra la solució' }).click();
    await page.getByText(shownLine(1, kind), { exact: true }).waitFor();
    await h.closePage(page);
  });

  for (const when of ['mid-play', 'at the end']) {
    test(kind.kind + ': "Torna a començar" ' + when + ' gives the first state, in the same orders', async function () {
      const { page, sheet } = await open(kind);
      const first = await exercise(page);
      await kind.wrong(page, sheet);
      if (when === 'at the end') {
        await kind.rest(page, sheet);
        await h.waitForStatus(page, 'Has acabat!');
      }
      assert.notEqual(await exercise(page), first, 'the move shows');
      await page.getByRole('button', { name: 'Torna a començar' }).click();
      await page.getByRole('heading', { level: 1, name: kind.title }).waitFor();
      // A long text is laid out after the first paint: wait for it, then compare.
      await page.waitForFunction(function (expected) {
        const shown = document.querySelector('main > section, main > form');
        return shown && shown.innerText === expected;
      }, first, { timeout: 5000 }).catch(function () {});
      assert.equal(await exercise(page), first, 'counters at zero, orders as the sheet gives them');
      assert.equal(await page.locator('.resum').count(), 0);
      // And it plays to an end again, reported again.
      await kind.wrong(page, sheet);
      await kind.rest(page, sheet);
      await h.waitForStatus(page, 'Has acabat!');
      const all = await ends(page);
      assert.equal(all.length, when === 'at the end' ? 2 : 1);
      assert.equal(all[all.length - 1].errors, 1, 'the errors of before the restart are gone');
      await h.closePage(page);
    });
  }

  test(kind.kind + ': the three buttons with the keyboard alone', async function () {
    const { page, sheet } = await open(kind);
    await page.evaluate(function () {
      window.printed = [];
      window.print = function () { window.printed.push(document.querySelector('.impressio').textContent); };
    });
    await kind.wrong(page, sheet);
    await page.mouse.click(1, 1);
    const focusShown = function () {
      return page.evaluate(function () {
        const style = getComputedStyle(document.activeElement);
        return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
      });
    };

    await h.tabTo(page, 'button', 'Imprimeix');
    assert.ok(await focusShown(), 'the focus shows on «Imprimeix»');
    await page.keyboard.press('Enter');
    const printed = await page.evaluate(function () { return window.printed; });
    assert.equal(printed.length, 1, 'one print, of the same page');
    assert.doesNotMatch(printed[0], /Solucions/, 'the worksheet, not the key');

    await h.tabTo(page, 'button', 'Mostra la solució');
    assert.ok(await focusShown(), 'the focus shows on «Mostra la solució»');
    await page.keyboard.press('Enter');
    await h.waitForStatus(page, 'S\'ha mostrat la solució.');

    await h.tabTo(page, 'button', 'Torna a començar');
    assert.ok(await focusShown(), 'the focus shows on «Torna a començar»');
    await page.keyboard.press('Space');
    await page.locator('.resum').waitFor({ state: 'detached' });
    assert.equal(await page.evaluate(function () { return document.activeElement.id; }), 'titol');
    await h.closePage(page);
  });
}

// A wrong pair counts against the pair of the member chosen first, whichever
// column it is in, and only against that one.
const WRONG_TRIES = [
  // [[column chosen first, its member, the other member]], pairs right at the first try of 4
  [[['left', 0, 1]], 3],
  [[['right', 1, 0]], 3],
  [[['left', 0, 1], ['right', 1, 0]], 2],
  [[['left', 0, 1], ['left', 0, 2]], 3],
];

for (const [tries, firstTry] of WRONG_TRIES) {
  test('pairs: wrong tries ' + JSON.stringify(tries) + ' leave ' + firstTry + ' of 4 right at the first try', async function () {
    const kind = KINDS[0];
    const { page, sheet } = await open(kind);
    const { left, right } = h.columns(page);
    for (const [side, first, second] of tries) {
      const l = left.getByRole('button', { name: sheet.pairs[side === 'left' ? first : second].left, exact: true });
      const r = right.getByRole('button', { name: sheet.pairs[side === 'left' ? second : first].right, exact: true });
      if (side === 'left') { await l.click(); await r.click(); } else { await r.click(); await l.click(); }
    }
    await kind.rest(page, sheet);
    await h.waitForStatus(page, 'Has acabat!');
    const end = (await ends(page))[0];
    assert.deepEqual([end.firstTry, end.errors, end.right], [firstTry, tries.length, 4]);
    await h.closePage(page);
  });
}
