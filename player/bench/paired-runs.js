// The benchmark pages' timing: a run of the browser's own floor, then one of ours, each after a
// collection where the page may ask for one, the first two pairs thrown away as warm-up.
(typeof require === 'function' ? require('../js/declare.js') : Fitxes.declare)(this, 'PairedRuns', [], function (root) {
  'use strict';

  function time(runs, floor, ours) {
    const now = function () { return performance.now(); };
    const timed = { floor: [], ours: [] };
    for (let i = 0; i < runs + 2; i++) {
      if (root.gc) root.gc();
      let t = now();
      floor();
      const f = now() - t;
      if (root.gc) root.gc();
      t = now();
      ours();
      const o = now() - t;
      if (i >= 2) { timed.floor.push(f); timed.ours.push(o); }
    }
    return timed;
  }

  return { time: time };
});
