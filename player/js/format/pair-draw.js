// The relation sheet's two column orders, drawn as the desktop draws them so that one stream of
// random values gives the same orders in both. nextRandom() gives single-precision values in
// [0, 1) (a value is taken to single precision before use).
//
// shufflePairs(n, nextRandom): the draw by rejection, left and right slots interleaved: each
// candidate is r × n rounded to the nearest whole number, a half to the even one, and refused
// while 0 or taken in its column. drawOrders(n, nextRandom): the same, and while the right
// column comes out in the left one's order (every pair on one row) the right column is drawn
// again from the same stream; that is what the desktop writes. Both give { left, right }, arrays
// of 1..n. n is cut to a whole number of at most 6; below 1 it draws nothing.
//
// cryptoRandom(): a nextRandom on crypto.getRandomValues, 24 bits over 2^24 as the desktop's
// generator gives them. The desktop reseeds its generator from the clock before each sheet; a
// stream of the system's randomness needs no seed, so one nextRandom serves every copy.
(typeof require === 'function' ? require('../declare.js') : Fitxes.declare)(this, 'PairDraw', ['SheetFormat'], function (root, needs) {
  'use strict';

  const MAX = needs.SheetFormat.PAIRS.max;
  const MIN = needs.SheetFormat.PAIRS.min;

  function pairCount(n) {
    if (!(n > 0)) return 0;
    return Math.trunc(Math.min(n, MAX));
  }

  // r × n to the nearest whole number, a tie to the even one; a source that breaks its
  // 0 <= r < 1 still gives a candidate from 0 to n.
  function candidate(nextRandom, n) {
    const x = Math.fround(nextRandom()) * n;
    const floor = Math.floor(x);
    const rest = x - floor;
    const c = rest > 0.5 || (rest === 0.5 && floor % 2 !== 0) ? floor + 1 : floor;
    if (!(c > 0)) return 0;
    return Math.min(c, n);
  }

  // Fills order with 1..n, each slot taking the first candidate its column does not hold yet.
  function drawSlot(order, nextRandom, n) {
    let c = candidate(nextRandom, n);
    while (order.indexOf(c) >= 0) c = candidate(nextRandom, n);
    return c;
  }

  function emptyOrder(n) {
    const order = [];
    for (let i = 0; i < n; i++) order.push(0);
    return order;
  }

  function shufflePairs(pairs, nextRandom) {
    const n = pairCount(pairs);
    const left = emptyOrder(n);
    const right = emptyOrder(n);
    for (let i = 0; i < n; i++) {
      left[i] = drawSlot(left, nextRandom, n);
      right[i] = drawSlot(right, nextRandom, n);
    }
    return { left: left, right: right };
  }

  function sameOrder(a, b) {
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  function drawOrders(pairs, nextRandom) {
    const orders = shufflePairs(pairs, nextRandom);
    const n = orders.left.length;
    // One pair has no other order.
    while (n >= MIN && sameOrder(orders.left, orders.right)) {
      const right = emptyOrder(n);
      for (let i = 0; i < n; i++) right[i] = drawSlot(right, nextRandom, n);
      orders.right = right;
    }
    return orders;
  }

  const SCALE = 1 / 16777216;
  const BATCH = 256;

  function cryptoRandom(source) {
    const crypto = source || root.crypto;
    if (!crypto || typeof crypto.getRandomValues !== 'function') {
      throw new Error('Aquest navegador no dona nombres aleatoris (crypto.getRandomValues).');
    }
    const words = new Uint32Array(BATCH);
    let next = BATCH;
    return function nextRandom() {
      if (next === BATCH) {
        crypto.getRandomValues(words);
        next = 0;
      }
      return (words[next++] >>> 8) * SCALE;
    };
  }

  return { shufflePairs: shufflePairs, drawOrders: drawOrders, cryptoRandom: cryptoRandom };
});
