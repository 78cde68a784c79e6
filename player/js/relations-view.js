// Playing a matching sheet: the student picks a member in one column and then
// one in the other. A right pair locks and is marked in both columns by the
// same number and colour; a wrong one shows for a moment and counts as an error,
// against the pair of the member chosen first.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'RelationsView', ['SheetFormat', 'MediaView', 'Feedback'], function (root, needs) {
  'use strict';
  const { SheetFormat, MediaView, Feedback } = needs;

  const WRONG_SHOWN_MS = 1200;
  const KIND_IMAGE = SheetFormat.CONTENT.image;
  const KIND_SOUND = SheetFormat.CONTENT.sound;
  const SIDES = ['left', 'right'];
  // The printed right column is lettered (a sheet has at most six pairs).
  const LETTERS = 'abcdefghijkl';
  function letter(k) { return LETTERS[k]; }

  // ctx: { media, audio, feedback, play }
  function render(container, sheet, ctx) {
    const doc = container.ownerDocument;
    const el = function (tag, className, text) { return MediaView.el(doc, tag, className, text); };
    const total = sheet.pairs.length;
    const orders = { left: sheet.leftOrder, right: sheet.rightOrder };
    const kinds = { left: sheet.leftKind, right: sheet.rightKind };
    const cells = { left: [], right: [] };
    const selected = { left: -1, right: -1 };
    let made = 0;
    let errors = 0;
    let over = false;
    // Pairs that a wrong try counted against: not right at the first try.
    const missed = new Set();
    // Per pair (by member), its first try: [left member, right member].
    const first = sheet.pairs.map(function () { return null; });
    const madeOrder = [];
    let wrongTimer = 0;
    let wrongCells = [];
    let images = 0;
    let sounds = 0;

    const section = el('section', 'relacions');
    section.appendChild(el('p', 'instruccions',
      'Tria un element d\'una columna i després el que li correspon de l\'altra.'));
    const columns = el('div', 'columnes');
    section.appendChild(columns);
    const said = el('p', 'missatge');
    section.appendChild(said);
    ctx.feedback.showIn(said);
    const score = el('p', 'marcador');
    section.appendChild(score);

    // What a message calls a member: its text, or which image or sound it is.
    function nameOf(side, position) {
      return cells[side][position].name;
    }

    function memberValue(side, member) {
      const pair = sheet.pairs[member];
      return side === 'left' ? pair.left : pair.right;
    }

    function buildCell(side, position) {
      const member = orders[side][position];
      const value = memberValue(side, member);
      const li = el('li', 'membre');
      const choose = el('button', 'boto tria');
      choose.type = 'button';
      choose.setAttribute('aria-pressed', 'false');
      // name: what messages call it; label: what a screen reader calls it.
      const cell = { li: li, button: choose, member: member, locked: false, name: '', label: '' };
      if (kinds[side] === KIND_IMAGE) {
        images += 1;
        cell.name = 'la imatge ' + images;
        cell.label = 'Imatge ' + images;
        cell.number = images;
        choose.classList.add('tria-imatge');
        choose.appendChild(MediaView.image(doc, ctx.media, value, images));
      } else if (kinds[side] === KIND_SOUND) {
        sounds += 1;
        cell.name = 'el so ' + sounds;
        cell.label = 'Tria el so ' + sounds;
        li.classList.add('membre-so');
        li.appendChild(MediaView.listenButton(doc, ctx.audio, ctx.feedback, value, sounds));
        choose.setAttribute('aria-label', cell.label);
        choose.appendChild(el('span', 'contingut', 'Tria'));
      } else {
        cell.name = '«' + value + '»';
        cell.label = value;
        const words = el('span', 'contingut', value);
        words.lang = 'ca';
        choose.appendChild(words);
      }
      const badge = el('span', 'insignia');
      badge.setAttribute('aria-hidden', 'true');
      cell.badge = badge;
      choose.appendChild(badge);
      choose.addEventListener('click', function () { pick(side, position); });
      li.appendChild(choose);
      return cell;
    }

    SIDES.forEach(function (side) {
      const column = el('div', 'columna columna-' + (side === 'left' ? 'esquerra' : 'dreta'));
      const heading = el('h2', 'visually-hidden', side === 'left' ? 'Columna esquerra' : 'Columna dreta');
      heading.id = 'columna-' + side;
      column.setAttribute('role', 'group');
      column.setAttribute('aria-labelledby', heading.id);
      column.appendChild(heading);
      const list = el('ul', 'llista-membres');
      for (let k = 0; k < orders[side].length; k += 1) {
        const cell = buildCell(side, k);
        cells[side].push(cell);
        list.appendChild(cell.li);
      }
      column.appendChild(list);
      column.addEventListener('keydown', function (event) { moveFocus(side, event); });
      columns.appendChild(column);
    });

    function showScore() {
      score.textContent = 'Parelles fetes: ' + made + ' de ' + total + ' · ' +
        Feedback.count(errors, 'error', 'errors');
    }

    function setSelected(side, position) {
      if (selected[side] >= 0) {
        const old = cells[side][selected[side]];
        old.button.setAttribute('aria-pressed', 'false');
        old.li.classList.remove('triat');
      }
      selected[side] = position;
      if (position >= 0) {
        const cell = cells[side][position];
        cell.button.setAttribute('aria-pressed', 'true');
        cell.li.classList.add('triat');
      }
    }

    function clearWrong() {
      clearTimeout(wrongTimer);
      wrongCells.forEach(function (cell) { cell.li.classList.remove('malament'); });
      wrongCells = [];
    }

    // The colours go round after six pairs; the number tells them apart.
    function lock(cell, number, shown) {
      cell.locked = true;
      cell.li.classList.add('feta', 'parella-' + ((number - 1) % 6 + 1));
      if (shown) cell.li.classList.add('mostrada');
      cell.button.setAttribute('aria-disabled', 'true');
      cell.badge.textContent = String(number);
      cell.button.setAttribute('aria-label', cell.label + ', parella ' + number + (shown ? ', de la solució' : ''));
    }

    function result(shown) {
      let firstTry = 0;
      cells.left.forEach(function (c) {
        if (c.locked && !c.shown && !missed.has(c.member)) firstTry += 1;
      });
      return { right: made, total: total, firstTry: firstTry, errors: errors, shown: shown };
    }

    function pick(side, position) {
      const cell = cells[side][position];
      if (over) {
        ctx.feedback.say('info', 'Ja s\'ha acabat: prem «Torna a començar» per tornar-hi.');
        return;
      }
      if (cell.locked) {
        ctx.feedback.say('info', 'Aquest element ja té parella.');
        return;
      }
      clearWrong();
      setSelected(side, selected[side] === position ? -1 : position);
      const other = side === 'left' ? 'right' : 'left';
      if (selected[side] < 0 || selected[other] < 0) return;
      const left = cells.left[selected.left];
      const right = cells.right[selected.right];
      const chosenFirst = side === 'left' ? right : left;
      const names = nameOf('left', selected.left) + ' i ' + nameOf('right', selected.right);
      setSelected('left', -1);
      setSelected('right', -1);
      play.moved();
      if (!first[chosenFirst.member]) first[chosenFirst.member] = [left.member, right.member];
      if (left.member === right.member) {
        made += 1;
        madeOrder.push(left.member);
        lock(left, made);
        lock(right, made);
        showScore();
        if (made === total) finish(names);
        else {
          ctx.feedback.say('ok', 'Correcte! Parella ' + made + ': ' + names + '.');
          ctx.audio.play(sheet.sounds.correct);
        }
      } else {
        errors += 1;
        missed.add(chosenFirst.member);
        showScore();
        wrongCells = [left, right];
        wrongCells.forEach(function (c) { c.li.classList.add('malament'); });
        wrongTimer = setTimeout(clearWrong, WRONG_SHOWN_MS);
        ctx.feedback.say('error', 'No fan parella: ' + names + '. Torna-ho a provar.');
        ctx.audio.play(sheet.sounds.wrong);
      }
    }

    function finish(names) {
      over = true;
      play.end(result(0), 'Correcte! Parella ' + made + ': ' + names + '.');
      ctx.audio.play(sheet.sounds.correct).then(function () { return ctx.audio.play(sheet.sounds.end); });
    }

    // Every pair still to make, joined and numbered as made, marked as shown.
    function showSolution() {
      clearWrong();
      setSelected('left', -1);
      setSelected('right', -1);
      over = true;
      let shown = 0;
      let number = made;
      cells.left.forEach(function (leftCell) {
        if (leftCell.locked) return;
        const rightCell = cells.right.find(function (c) { return c.member === leftCell.member && !c.locked; });
        if (!rightCell) return;
        number += 1;
        shown += 1;
        leftCell.shown = true;
        rightCell.shown = true;
        lock(leftCell, number, true);
        lock(rightCell, number, true);
      });
      return result(shown);
    }

    function printContent(cell) {
      const side = cells.left.indexOf(cell) >= 0 ? 'left' : 'right';
      const value = memberValue(side, cell.member);
      if (kinds[side] === KIND_IMAGE) return MediaView.image(doc, ctx.media, value, cell.number);
      if (kinds[side] === KIND_SOUND) return el('span', 'contingut', '(so: ' + MediaView.baseName(value) + ')');
      const words = el('span', 'contingut', value);
      words.lang = 'ca';
      return words;
    }

    // The two columns in the sheet's orders, numbered and lettered, with a
    // line to write the letter (the key writes it).
    function printable(key) {
      const page = el('section', 'imprimible relacions-imprimible');
      if (key) page.appendChild(el('h2', '', 'Solucions'));
      page.appendChild(el('p', 'instruccions', 'Escriu a la línia de cada element de l\'esquerra la lletra de l\'element de la dreta que li correspon.'));
      const both = el('div', 'columnes-imprimibles');
      const leftList = el('ol', 'imprimible-esquerra');
      cells.left.forEach(function (cell, k) {
        const li = el('li', 'element-imprimible');
        li.appendChild(el('span', 'numero', (k + 1) + '.'));
        li.appendChild(printContent(cell));
        const line = el('span', 'linia', key ? letter(orders.right.indexOf(cell.member)) : '');
        li.appendChild(line);
        leftList.appendChild(li);
      });
      const rightList = el('ol', 'imprimible-dreta');
      cells.right.forEach(function (cell, k) {
        const li = el('li', 'element-imprimible');
        li.appendChild(el('span', 'numero', letter(k) + ')'));
        li.appendChild(printContent(cell));
        rightList.appendChild(li);
      });
      both.appendChild(leftList);
      both.appendChild(rightList);
      page.appendChild(both);
      return page;
    }

    // Arrow keys move within a column (up, down) and across (left, right).
    function moveFocus(side, event) {
      const keys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End'];
      if (keys.indexOf(event.key) < 0 || event.altKey || event.ctrlKey || event.metaKey) return;
      const from = event.target.closest('li.membre');
      if (!from) return;
      const row = cells[side].findIndex(function (c) { return c.li === from; });
      let targetSide = side;
      let targetRow = row;
      if (event.key === 'ArrowUp') targetRow = Math.max(0, row - 1);
      else if (event.key === 'ArrowDown') targetRow = Math.min(cells[side].length - 1, row + 1);
      else if (event.key === 'Home') targetRow = 0;
      else if (event.key === 'End') targetRow = cells[side].length - 1;
      else {
        targetSide = event.key === 'ArrowLeft' ? 'left' : 'right';
        targetRow = Math.min(row, cells[targetSide].length - 1);
      }
      event.preventDefault();
      const target = cells[targetSide][targetRow];
      // Keep to the same kind of button (Escolta or the choice) when moving.
      const sameKind = event.target.classList.contains('escolta')
        ? target.li.querySelector('button.escolta') : null;
      (sameKind || target.button).focus();
    }

    function state() {
      return { errors: errors, made: madeOrder.slice(), first: first.map(function (t) { return t && t.slice(); }) };
    }

    function positionOf(side, member) {
      return cells[side].findIndex(function (c) { return c.member === member; });
    }

    // Each pair by its row on the left, as "row.letter" of the printed sheet.
    function items() {
      return cells.left.map(function (cell, k) {
        const t = first[cell.member];
        return {
          id: 'parella' + (k + 1),
          type: 'matching',
          tried: !!t,
          response: t ? (positionOf('left', t[0]) + 1) + '.' + letter(positionOf('right', t[1])) : '',
          pattern: (k + 1) + '.' + letter(positionOf('right', cell.member)),
          result: t && t[0] === cell.member && t[1] === cell.member ? 'correct' : 'wrong',
        };
      });
    }

    // The kept tries made again, quietly: the wrong first tries, then the pairs in the order made.
    function restore(kept) {
      const live = ctx;
      ctx = Feedback.hushed(live);
      const tryPair = function (l, r, leftFirst) {
        const moves = [['left', positionOf('left', l)], ['right', positionOf('right', r)]];
        (leftFirst ? moves : moves.reverse()).forEach(function (m) { pick(m[0], m[1]); });
      };
      try {
        kept.first.forEach(function (t, member) {
          if (t && !(t[0] === member && t[1] === member)) tryPair(t[0], t[1], t[0] === member);
        });
        kept.made.forEach(function (member) { tryPair(member, member, true); });
      } finally {
        ctx = live;
      }
      clearWrong();
      errors = kept.errors;
      showScore();
    }

    const play = ctx.play({
      noun: ['parella', 'parelles'], solution: showSolution, printable: printable, state: state, items: items,
    });
    section.appendChild(play.element);
    if (play.resume) restore(play.resume);
    showScore();
    container.appendChild(section);
    return {
      first: function () { return cells.left.length ? cells.left[0].button : null; },
      dispose: clearWrong,
    };
  }

  return { render: render };
});
