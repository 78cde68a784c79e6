// Talks to a SCORM 1.2 learning platform when the page runs inside one. Only a
// normal visit with credit is graded, once per attempt: the first end of a play
// sends the score, the status, the time and each item's first answer, committed
// at once; later plays are practice. Until that end each item counts by its
// first try in the attempt, so starting again cannot better an item already
// tried. A graded play left before its end is kept on the platform and comes
// back on the next visit. With no platform above the page it does nothing, and
// a platform that fails never stops the play.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'Scorm', ['BundleSource', 'PlayState', 'Score'], function (root, needs) {
  'use strict';
  const { BundleSource, PlayState, Score } = needs;
  // Platforms nest their players a few frames deep; the search must end on any page.
  const MAX_STEPS = 10;
  const FIELD_LENGTH = 255;
  const MAX_TIMESPAN_CS = ((9999 * 60 + 59) * 60 + 59) * 100 + 99;
  // The statuses only a graded end writes.
  const ENDED = ['passed', 'failed', 'completed'];
  const NOTE_UNCOUNTED = 'Mode de revisió: aquesta partida no compta per a la nota.';
  const NOTE_PRACTICE = 'La nota ja s\'ha enviat. Aquesta partida és de pràctica.';
  const NOTE_CARRIED = 'Per a la nota compten els primers intents, també els d\'abans de tornar a començar.';

  // The API object of win or of its parents, or null. A frame of another
  // origin throws on every access.
  function searchUp(win) {
    let w = win;
    for (let step = 0; w && step < MAX_STEPS; step++) {
      try {
        if (w.API && typeof w.API.LMSInitialize === 'function') return w.API;
      } catch (e) { /* another origin */ }
      let parent = null;
      try {
        parent = w.parent;
      } catch (e) {
        parent = null;
      }
      if (!parent || parent === w) break;
      w = parent;
    }
    return null;
  }

  // Up the parent frames, then the opener's.
  function findApi(win) {
    const found = searchUp(win);
    if (found) return found;
    let opener = null;
    try {
      opener = win.opener;
    } catch (e) {
      opener = null;
    }
    return opener ? searchUp(opener) : null;
  }

  // A call that may throw or answer anything; '' when it throws.
  function call(api, name, args) {
    try {
      const answer = api[name].apply(api, args);
      return answer === undefined || answer === null ? '' : String(answer);
    } catch (e) {
      return '';
    }
  }

  function markOf(text) {
    const t = String(text || '').trim();
    if (!/^\d+(\.\d+)?$/.test(t)) return null;
    const n = Number(t);
    return n >= 0 && n <= 100 ? n : null;
  }

  // SCORM 1.2's CMITimespan, HHHH:MM:SS.SS, from milliseconds.
  function timespan(ms) {
    const cs = Math.min(Math.max(0, Math.floor((Number(ms) || 0) / 10)), MAX_TIMESPAN_CS);
    const two = function (n) { return (n < 10 ? '0' : '') + n; };
    const hours = Math.floor(cs / 360000);
    return ('000' + hours).slice(-4) + ':' + two(Math.floor(cs / 6000) % 60) + ':' +
      two(Math.floor(cs / 100) % 60) + '.' + two(cs % 100);
  }

  // At most SCORM 1.2's 255 characters, never half of one.
  function field(text) {
    const t = String(text === undefined || text === null ? '' : text);
    if (t.length <= FIELD_LENGTH) return t;
    const last = t.charCodeAt(FIELD_LENGTH - 1);
    return t.slice(0, last >= 0xd800 && last <= 0xdbff ? FIELD_LENGTH - 1 : FIELD_LENGTH);
  }

  // win: the page's window; doc: where fitxes:final is dispatched;
  // exportMark(): the pass mark set at export, or null; now(): milliseconds,
  // Date.now unless a test gives its own clock. Returns the session, or null
  // when no platform is found or it refuses to start.
  function connect(win, doc, exportMark, now) {
    const api = findApi(win);
    if (!api) return null;
    const clock = now || Date.now;
    if (call(api, 'LMSInitialize', ['']) !== 'true') return null;
    const started = clock();
    const get = function (name) { return call(api, 'LMSGetValue', [name]).trim(); };
    const set = function (name, value) { return call(api, 'LMSSetValue', [name, value]); };
    const mode = get('cmi.core.lesson_mode');
    // Only a normal visit with credit counts; an LMS that says nothing means one.
    const counts = (mode === '' || mode === 'normal') && (get('cmi.core.credit') || 'credit') === 'credit';
    const status = get('cmi.core.lesson_status');
    const untouched = status === '' || status === 'not attempted';
    if (mode === 'browse') {
      // Left "not attempted", some LMSs make a look at the activity a completed attempt.
      if (untouched) {
        set('cmi.core.lesson_status', 'browsed');
        call(api, 'LMSCommit', ['']);
      }
    } else if (mode !== 'review' && untouched) {
      // Never lower a status the platform already holds.
      set('cmi.core.lesson_status', 'incomplete');
    }
    // This attempt's graded play ended on an earlier visit.
    let graded = counts && get('cmi.core.score.raw') !== '' && ENDED.indexOf(status) >= 0;
    let saved = counts && !graded && get('cmi.core.entry') === 'resume' ? call(api, 'LMSGetValue', ['cmi.suspend_data']) : '';
    let finished = false;
    let play = null;
    // Per item, the first try of an earlier play of this graded attempt: { result, response } or null.
    let earlier = [];

    function itemsOf(which) {
      try {
        return which && which.items ? which.items() || [] : [];
      } catch (e) {
        return [];
      }
    }

    function items() {
      return itemsOf(play);
    }

    // The items tried in a play now over join the attempt's first tries; a try already there stays.
    function keepFirstTries(over) {
      earlier = itemsOf(over).map(function (item, i) {
        if (earlier[i]) return earlier[i];
        return item.tried ? { result: item.result === 'correct' ? 'correct' : 'wrong', response: field(item.response) } : null;
      });
    }

    // This play's items, each as its first try in the attempt.
    function attemptItems() {
      return items().map(function (item, i) {
        return earlier[i] ? Object.assign({}, item, earlier[i]) : item;
      });
    }

    // One play of a sheet starts: play is { id, kind, sheet, state(), items() }.
    // Returns what the page needs of the platform: { resume: a state or null, note: a line or '' }.
    function begin(next) {
      const over = play;
      play = next;
      if (!counts) return { resume: null, note: NOTE_UNCOUNTED };
      if (graded) return { resume: null, note: NOTE_PRACTICE };
      let resume = null;
      if (saved) {
        // Only the first play of a visit comes back to where the last visit left.
        resume = PlayState.decode(saved, play.id, play.kind, play.sheet);
        saved = '';
        earlier = resume && resume.earlier ? resume.earlier : [];
      } else if (over && over.id === next.id) {
        keepFirstTries(over);
      } else {
        earlier = [];
      }
      return { resume: resume, note: earlier.some(Boolean) ? NOTE_CARRIED : '' };
    }

    // One interaction per item, after those the platform holds; the first it refuses ends them.
    function writeInteractions(list) {
      const supported = get('cmi.interactions._children');
      if (!/(^|,)id(,|$)/.test(supported)) return;
      const held = parseInt(get('cmi.interactions._count'), 10);
      let n = Number.isInteger(held) && held >= 0 ? held : 0;
      for (const item of list) {
        const at = 'cmi.interactions.' + n + '.';
        const values = [['id', item.id], ['type', item.type]];
        if (item.response !== '') values.push(['student_response', field(item.response)]);
        values.push(['correct_responses.0.pattern', field(item.pattern)], ['result', item.result]);
        for (const [name, value] of values) {
          if (set(at + name, value) !== 'true') return;
        }
        n += 1;
      }
    }

    function report(detail) {
      if (finished || !detail || !counts || graded) return;
      graded = true;
      const list = attemptItems();
      const carried = earlier.some(Boolean) && list.length > 0;
      const given = carried
        ? Score.percent(list.filter(function (item) { return item.result === 'correct'; }).length, list.length)
        : detail.score;
      const score = Math.max(0, Math.min(100, Math.round(Number(given) || 0)));
      let mark = markOf(get('cmi.student_data.mastery_score'));
      if (mark === null) {
        let fromExport = null;
        try {
          fromExport = exportMark ? exportMark() : null;
        } catch (e) {
          fromExport = null;
        }
        mark = Number.isFinite(fromExport) ? fromExport : null;
      }
      set('cmi.core.score.raw', String(score));
      set('cmi.core.score.min', '0');
      set('cmi.core.score.max', '100');
      const result = mark === null ? 'completed' : score >= mark ? 'passed' : 'failed';
      set('cmi.core.lesson_status', result);
      set('cmi.core.session_time', timespan(clock() - started));
      set('cmi.core.exit', '');
      set('cmi.suspend_data', '');
      writeInteractions(list);
      call(api, 'LMSCommit', ['']);
    }

    // A graded play left before its end is kept for the next visit.
    function suspend() {
      let state = null;
      try {
        state = play.state ? play.state() : null;
      } catch (e) {
        state = null;
      }
      if (state && earlier.some(Boolean)) {
        const count = items().length;
        state = Object.assign({}, state, {
          earlier: Array.from({ length: count }, function (x, i) { return earlier[i] || null; }),
        });
      }
      const text = state ? PlayState.encode(play.id, play.kind, state) : '';
      set('cmi.core.session_time', timespan(clock() - started));
      set('cmi.core.exit', text ? 'suspend' : '');
      set('cmi.suspend_data', text);
      call(api, 'LMSCommit', ['']);
    }

    function finish() {
      if (finished) return;
      if (counts && !graded && play) suspend();
      finished = true;
      call(api, 'LMSFinish', ['']);
    }

    const onFinal = function (event) { report(event && event.detail); };
    doc.addEventListener('fitxes:final', onFinal);
    win.addEventListener('pagehide', finish);
    return { api: api, begin: begin, report: report, finish: finish };
  }

  let current = null;

  // The session the page connected at start, or null.
  function session() {
    return current;
  }

  if (root.document && root.addEventListener) {
    try {
      current = connect(root, root.document, function () {
        const exported = BundleSource.exported();
        return exported ? exported.passMark : null;
      });
    } catch (e) { /* the play goes on without the platform */ }
  }

  return {
    findApi: findApi, connect: connect, session: session, timespan: timespan, MAX_STEPS: MAX_STEPS,
    NOTE_UNCOUNTED: NOTE_UNCOUNTED, NOTE_PRACTICE: NOTE_PRACTICE, NOTE_CARRIED: NOTE_CARRIED,
  };
});
