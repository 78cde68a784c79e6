// The buttons under an exercise and its end. "Torna a començar" and "Mostra la
// solució" come with the first check; "Imprimeix" and "Imprimeix les solucions"
// are there from the start. The end is reported once per play, as data, and
// shown as one summary that takes the focus.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'PlayBar', ['MediaView', 'Feedback', 'Score'], function (root, needs) {
  'use strict';
  const { MediaView, Feedback, Score } = needs;

  // The words of the summary: "Encertades a la primera: 2 de 3 preguntes · 67 % · 1 error".
  function summaryText(result, noun) {
    return 'Encertades a la primera: ' + result.firstTry + ' de ' +
      Feedback.count(result.total, noun[0], noun[1]) + ' · ' +
      Score.percent(result.firstTry, result.total) + '\u00a0% · ' +
      Feedback.count(result.errors, 'error', 'errors');
  }

  // app: { doc, feedback, printHolder, restart(), ended(result), note } from the page,
  // note: a line on how the play counts, or none;
  // view: { noun: [one, many], solution() -> result|null, printable(key) -> Element }.
  function create(app, view) {
    const doc = app.doc;
    const el = function (tag, className, text) { return MediaView.el(doc, tag, className, text); };
    const element = el('div', 'joc-final');
    const summary = el('div', 'resum-lloc');
    const buttons = el('div', 'botons-joc');
    if (app.note) element.appendChild(el('p', 'nota-plataforma', app.note));
    element.appendChild(summary);
    element.appendChild(buttons);
    let ended = false;

    function button(label, className, onClick) {
      const b = el('button', 'boto ' + className, label);
      b.type = 'button';
      b.addEventListener('click', onClick);
      buttons.appendChild(b);
      return b;
    }

    const restart = button('Torna a començar', 'principal torna', function () { app.restart(); });
    const solution = button('Mostra la solució', 'solucio', showSolution);
    restart.hidden = true;
    solution.hidden = true;
    button('Imprimeix', 'imprimeix', function () { print(false); });
    button('Imprimeix les solucions', 'imprimeix-solucions', function () { print(true); });

    function moved() {
      restart.hidden = false;
      if (!solution.disabled) solution.hidden = false;
    }

    function showSolution() {
      if (solution.disabled) return;
      const result = view.solution();
      solution.disabled = true;
      solution.hidden = true;
      restart.hidden = false;
      if (result && !ended) end(result, 'S\'ha mostrat la solució.');
      else {
        app.feedback.say('info', 'S\'ha mostrat la solució.');
        restart.focus();
      }
    }

    // result: { right, total, firstTry, errors, shown }; lead: what the last
    // move said, said first.
    function end(result, lead) {
      if (ended) return;
      ended = true;
      moved();
      const text = summaryText(result, view.noun);
      const box = el('div', 'resum');
      box.tabIndex = -1;
      box.appendChild(el('h2', '', 'Has acabat!'));
      box.appendChild(el('p', '', text + '.'));
      if (result.shown) {
        // Every noun is feminine: parella, pregunta, paraula.
        box.appendChild(el('p', '', 'Amb la solució: ' + Feedback.count(result.shown, view.noun[0], view.noun[1]) +
                                    (result.shown === 1 ? ' mostrada, que no compta.' : ' mostrades, que no compten.')));
      }
      (result.notes || []).forEach(function (note) { box.appendChild(el('p', '', note)); });
      summary.replaceChildren(box);
      // The summary shows below; beside what was checked, only the move.
      app.feedback.say('end', (lead ? lead + ' ' : '') + 'Has acabat! ' + text + '.', lead);
      box.focus();
      app.ended({ right: result.right, total: result.total, firstTry: result.firstTry, errors: result.errors });
    }

    // The images of the printout are new elements: the print waits until they
    // are drawn (or failed), so that none is missing on paper.
    function print(key) {
      app.printHolder.replaceChildren(view.printable(key));
      const images = Array.from(app.printHolder.querySelectorAll('img'));
      Promise.all(images.map(function (img) {
        return img.decode ? img.decode().catch(function () {}) : null;
      })).then(app.print);
    }

    // The browser's own print command prints the worksheet.
    function beforePrint() {
      if (!app.printHolder.firstChild) app.printHolder.appendChild(view.printable(false));
    }

    return {
      element: element,
      moved: moved,
      end: end,
      beforePrint: beforePrint,
    };
  }

  return { create: create };
});
