// Talks to a SCORM 1.2 learning platform when the page runs inside one: the
// score and status of each end of a play, committed at once. With no platform
// above the page it does nothing, and a platform that fails never stops the play.
(typeof require === 'function' ? require('./declare.js') : Fitxes.declare)(this, 'Scorm', ['BundleSource'], function (root, needs) {
  'use strict';
  const { BundleSource } = needs;
  // Platforms nest their players a few frames deep; the search must end on any page.
  const MAX_STEPS = 10;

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

  // win: the page's window; doc: where fitxes:final is dispatched;
  // exportMark(): the pass mark set at export, or null. Returns the session, or
  // null when no platform is found or it refuses to start.
  function connect(win, doc, exportMark) {
    const api = findApi(win);
    if (!api) return null;
    if (call(api, 'LMSInitialize', ['']) !== 'true') return null;
    const status = call(api, 'LMSGetValue', ['cmi.core.lesson_status']).trim();
    // Never lower a status the platform already holds.
    if (status === '' || status === 'not attempted') {
      call(api, 'LMSSetValue', ['cmi.core.lesson_status', 'incomplete']);
    }
    let finished = false;

    function report(detail) {
      if (finished || !detail) return;
      const score = Math.max(0, Math.min(100, Math.round(Number(detail.score) || 0)));
      let mark = markOf(call(api, 'LMSGetValue', ['cmi.student_data.mastery_score']));
      if (mark === null) {
        let set = null;
        try {
          set = exportMark ? exportMark() : null;
        } catch (e) {
          set = null;
        }
        mark = Number.isFinite(set) ? set : null;
      }
      call(api, 'LMSSetValue', ['cmi.core.score.raw', String(score)]);
      call(api, 'LMSSetValue', ['cmi.core.score.min', '0']);
      call(api, 'LMSSetValue', ['cmi.core.score.max', '100']);
      const result = mark === null ? 'completed' : score >= mark ? 'passed' : 'failed';
      call(api, 'LMSSetValue', ['cmi.core.lesson_status', result]);
      call(api, 'LMSCommit', ['']);
    }

    function finish() {
      if (finished) return;
      finished = true;
      call(api, 'LMSFinish', ['']);
    }

    const onFinal = function (event) { report(event && event.detail); };
    doc.addEventListener('fitxes:final', onFinal);
    win.addEventListener('pagehide', finish);
    return { api: api, report: report, finish: finish };
  }

  if (root.document && root.addEventListener) {
    try {
      connect(root, root.document, function () {
        const exported = BundleSource.exported();
        return exported ? exported.passMark : null;
      });
    } catch (e) { /* the play goes on without the platform */ }
  }

  return { findApi: findApi, connect: connect, MAX_STEPS: MAX_STEPS };
});
