// Playing a test sheet: every question on one page, in order. The student
// chooses an answer and presses "Comprova"; a right answer locks the question,
// a wrong one is marked and may be corrected. The score counts the questions
// right at the first try.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'TestView', ['SheetFormat', 'MediaView', 'Feedback'], function (root, needs) {
  'use strict';
  const { SheetFormat, MediaView, Feedback } = needs;

  const KIND_IMAGE = SheetFormat.CONTENT.image;
  const KIND_SOUND = SheetFormat.CONTENT.sound;
  const LETTERS = SheetFormat.ANSWER_LETTERS;

  function render(container, sheet, ctx) {
    const doc = container.ownerDocument;
    const el = function (tag, className, text) { return MediaView.el(doc, tag, className, text); };
    const questions = [];
    let images = 0;
    let sounds = 0;
    let errors = 0;
    let over = false;
    // The questions keep their own messages, next to their answers.
    ctx.feedback.showIn(null);

    const section = el('section', 'test');
    section.appendChild(el('p', 'instruccions',
      'Tria una resposta a cada pregunta i prem «Comprova».'));
    const list = el('ol', 'preguntes');
    section.appendChild(list);
    const score = el('p', 'marcador');
    section.appendChild(score);

    function mediaFor(kind, path) {
      if (kind === KIND_IMAGE) {
        images += 1;
        return MediaView.image(doc, ctx.media, path, images);
      }
      sounds += 1;
      return MediaView.listenButton(doc, ctx.audio, ctx.feedback, path, sounds);
    }

    function buildQuestion(q, index) {
      const item = {
        q: q, tries: 0, solved: false, firstTry: false, first: -1, wrong: [],
        scorable: q.right >= 0 && q.right < q.answers.length,
      };
      const li = el('li', 'pregunta');
      li.id = 'pregunta-' + q.number;
      const fieldset = el('fieldset');
      const legend = el('legend');
      legend.appendChild(el('span', 'numero', 'Pregunta ' + q.number));
      if (q.text && q.text.trim()) legend.appendChild(el('span', 'enunciat', q.text)).lang = 'ca';
      fieldset.appendChild(legend);
      if (q.kind === KIND_IMAGE || q.kind === KIND_SOUND) {
        const media = el('div', 'mitja-pregunta');
        media.appendChild(mediaFor(q.kind, q.file));
        fieldset.appendChild(media);
      }
      const answers = el('div', 'respostes');
      const name = 'resposta-' + q.number;
      item.options = q.answers.map(function (answer, a) {
        const row = el('div', q.answerKind === KIND_SOUND ? 'resposta resposta-so' : 'resposta');
        const label = el('label', 'resposta-etiqueta');
        const input = el('input');
        input.type = 'radio';
        input.name = name;
        input.value = String(a);
        input.id = name + '-' + LETTERS[a];
        label.htmlFor = input.id;
        label.appendChild(input);
        label.appendChild(el('span', 'lletra', LETTERS[a]));
        const content = el('span', 'contingut');
        if (q.answerKind === KIND_IMAGE) {
          content.appendChild(mediaFor(KIND_IMAGE, answer));
        } else if (q.answerKind === KIND_SOUND) {
          // The sound is the "Escolta" beside it; the choice is its letter.
          input.setAttribute('aria-label', 'Resposta ' + LETTERS[a]);
        } else {
          content.textContent = answer;
          content.lang = 'ca';
        }
        label.appendChild(content);
        const mark = el('span', 'marca');
        mark.setAttribute('aria-hidden', 'true');
        label.appendChild(mark);
        const spoken = el('span', 'visually-hidden');
        label.appendChild(spoken);
        row.appendChild(label);
        if (q.answerKind === KIND_SOUND) row.appendChild(mediaFor(KIND_SOUND, answer));
        input.addEventListener('change', function () { ctx.feedback.clear(); });
        input.addEventListener('keydown', function (event) {
          if (event.key === 'Enter') {
            event.preventDefault();
            check(item);
          }
        });
        answers.appendChild(row);
        return { row: row, input: input, mark: mark, spoken: spoken };
      });
      fieldset.appendChild(answers);
      const actions = el('div', 'accions');
      const button = el('button', 'boto principal comprova', 'Comprova');
      button.type = 'button';
      button.setAttribute('aria-describedby', li.id + '-estat');
      button.addEventListener('click', function () { check(item); });
      const state = el('p', 'estat');
      state.id = li.id + '-estat';
      if (item.scorable) actions.appendChild(button);
      else {
        state.textContent = 'Aquesta pregunta no es pot comprovar: la fitxa no diu bé quina és la resposta bona.';
        state.className = 'estat avis-info';
      }
      actions.appendChild(state);
      fieldset.appendChild(actions);
      li.appendChild(fieldset);
      item.li = li;
      item.button = button;
      item.state = state;
      return item;
    }

    function scorable() {
      return questions.filter(function (item) { return item.scorable; });
    }

    function showScore() {
      const counted = scorable();
      const solved = counted.filter(function (item) { return item.solved; }).length;
      score.textContent = 'Preguntes resoltes: ' + solved + ' de ' + counted.length;
    }

    function check(item) {
      if (item.solved || !item.scorable || over) return;
      const chosen = item.options.findIndex(function (o) { return o.input.checked; });
      const label = 'Pregunta ' + item.q.number;
      if (chosen < 0) {
        item.state.textContent = 'Tria una resposta abans de comprovar.';
        item.state.className = 'estat avis-info';
        ctx.feedback.say('info', label + ': tria una resposta abans de comprovar.');
        return;
      }
      item.tries += 1;
      if (item.first < 0) item.first = chosen;
      play.moved();
      const option = item.options[chosen];
      if (chosen === item.q.right) {
        item.solved = true;
        item.firstTry = item.tries === 1;
        option.row.classList.remove('malament');
        option.row.classList.add('bona');
        option.mark.textContent = '✓';
        option.spoken.textContent = ', correcta';
        item.options.forEach(function (o) { o.input.disabled = true; });
        item.li.classList.add('resolta');
        item.button.textContent = 'Resolta';
        item.button.setAttribute('aria-disabled', 'true');
        item.state.textContent = '✓ Correcte!';
        item.state.className = 'estat avis-ok';
        showScore();
        const remaining = scorable().filter(function (i) { return !i.solved; }).length;
        if (remaining === 0) finish(label);
        else {
          ctx.feedback.say('ok', label + ': correcta!');
          ctx.audio.play(sheet.sounds.correct);
        }
      } else {
        errors += 1;
        if (item.wrong.indexOf(chosen) < 0) item.wrong.push(chosen);
        option.row.classList.add('malament');
        option.mark.textContent = '✗';
        option.spoken.textContent = ', no és correcta';
        item.state.textContent = '✗ No és correcta. Torna-ho a provar.';
        item.state.className = 'estat avis-error';
        ctx.feedback.say('error', label + ': no és correcta. Torna-ho a provar.');
        ctx.audio.play(sheet.sounds.wrong);
      }
    }

    function result(shown) {
      const counted = scorable();
      const notes = counted.length < questions.length
        ? [Feedback.count(questions.length - counted.length, 'pregunta no s\'ha pogut', 'preguntes no s\'han pogut') + ' comprovar.']
        : [];
      return {
        right: counted.filter(function (item) { return item.solved && !item.shown; }).length,
        total: counted.length,
        firstTry: counted.filter(function (item) { return item.firstTry; }).length,
        errors: errors,
        shown: shown,
        notes: notes,
      };
    }

    function finish(label) {
      over = true;
      play.end(result(0), label + ': correcta!');
      ctx.audio.play(sheet.sounds.correct).then(function () { return ctx.audio.play(sheet.sounds.end); });
    }

    // The right answer of each question still open, marked as the solution.
    function showSolution() {
      over = true;
      let shown = 0;
      questions.forEach(function (item) {
        item.options.forEach(function (o) { o.input.disabled = true; });
        if (item.solved || !item.scorable) return;
        shown += 1;
        item.shown = true;
        const option = item.options[item.q.right];
        option.row.classList.add('mostrada');
        option.mark.textContent = '✓';
        option.spoken.textContent = ', resposta bona (solució)';
        item.li.classList.add('resolta');
        item.button.setAttribute('aria-disabled', 'true');
        item.state.textContent = 'Solució: ' + LETTERS[item.q.right];
        item.state.className = 'estat avis-info';
      });
      return result(shown);
    }

    // Each question with its answers and a box to tick; the key ticks the right one.
    function printable(key) {
      const page = el('section', 'imprimible test-imprimible');
      if (key) page.appendChild(el('h2', '', 'Solucions'));
      page.appendChild(el('p', 'instruccions', 'Marca amb una creu la resposta bona de cada pregunta.'));
      const list = el('ol', 'preguntes-imprimibles');
      let printImages = 0;
      sheet.questions.forEach(function (q) {
        const li = el('li', 'element-imprimible');
        const head = el('p', 'enunciat-imprimible');
        head.appendChild(el('span', 'numero', q.number + '.'));
        if (q.text && q.text.trim()) head.appendChild(el('span', '', ' ' + q.text));
        li.appendChild(head);
        if (q.kind === KIND_IMAGE) li.appendChild(MediaView.image(doc, ctx.media, q.file, ++printImages));
        else if (q.kind === KIND_SOUND) li.appendChild(el('p', '', '(so: ' + MediaView.baseName(q.file) + ')'));
        const answers = el('ul', 'respostes-imprimibles');
        q.answers.forEach(function (answer, a) {
          const row = el('li');
          const right = key && a === q.right;
          row.appendChild(el('span', 'casella', right ? '☒' : '☐'));
          row.appendChild(el('span', 'lletra', LETTERS[a]));
          if (q.answerKind === KIND_IMAGE) row.appendChild(MediaView.image(doc, ctx.media, answer, ++printImages));
          else if (q.answerKind === KIND_SOUND) row.appendChild(el('span', '', '(so: ' + MediaView.baseName(answer) + ')'));
          else row.appendChild(el('span', '', answer));
          if (right) row.appendChild(el('span', 'bona', ' ✓'));
          answers.appendChild(row);
        });
        li.appendChild(answers);
        list.appendChild(li);
      });
      page.appendChild(list);
      return page;
    }

    function state() {
      return {
        errors: errors,
        questions: questions.map(function (item) {
          return { first: item.first, wrong: item.wrong.slice(), solved: item.solved };
        }),
      };
    }

    // Each question that can be checked, with the letter chosen at its first try.
    function items() {
      return scorable().map(function (item) {
        return {
          id: 'pregunta' + item.q.number,
          type: 'choice',
          tried: item.first >= 0,
          response: item.first >= 0 ? LETTERS[item.first].toLowerCase() : '',
          pattern: LETTERS[item.q.right].toLowerCase(),
          result: item.firstTry ? 'correct' : 'wrong',
        };
      });
    }

    // The kept answers checked again, quietly: the first, the other wrong ones, the right one.
    function restore(kept) {
      const live = ctx;
      ctx = Feedback.hushed(live);
      try {
        kept.questions.forEach(function (k, i) {
          const item = questions[i];
          const tried = (k.first >= 0 ? [k.first] : []).concat(k.wrong.filter(function (a) { return a !== k.first; }));
          if (k.solved && tried.indexOf(item.q.right) < 0) tried.push(item.q.right);
          tried.forEach(function (a) {
            item.options[a].input.checked = true;
            check(item);
          });
        });
      } finally {
        ctx = live;
      }
      errors = kept.errors;
      showScore();
    }

    const play = ctx.play({
      noun: ['pregunta', 'preguntes'], solution: showSolution, printable: printable, state: state, items: items,
    });

    sheet.questions.forEach(function (q, index) {
      const item = buildQuestion(q, index);
      questions.push(item);
      list.appendChild(item.li);
    });
    section.appendChild(play.element);
    if (play.resume) restore(play.resume);
    showScore();
    container.appendChild(section);
    return {
      first: function () {
        const input = section.querySelector('input[type=radio]');
        return input || null;
      },
      dispose: function () {},
    };
  }

  return { render: render };
});
