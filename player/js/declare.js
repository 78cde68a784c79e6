// How a player script declares itself: its name, the names of the scripts it needs, and a
// factory that is handed those and returns what the script offers. In the page the scripts run
// in index.html's order, so whatever a script needs has run before it: that is checked once,
// here, and a missing piece is reported instead of failing later. Under node the same call
// requires each neighbour by its file name, and the value becomes the script's exports.
(function (root) {
  'use strict';

  // SheetReader lives in sheet-reader.js.
  function fileOf(name) {
    return name.replace(/([a-z0-9])([A-Z])/g, '$1-$2').toLowerCase() + '.js';
  }

  if (typeof module === 'object' && module.exports && typeof require === 'function') {
    const path = require('path');
    const fs = require('fs');
    // The player's scripts and its format folder; a page built on them (the editor) adds its own.
    const folders = [__dirname, path.join(__dirname, 'format')];
    const pathOf = function (name) {
      const file = fileOf(name);
      const folder = folders.find(function (f) { return fs.existsSync(path.join(f, file)); });
      if (!folder) throw new Error('no script ' + file + ' in ' + folders.join(', '));
      return path.join(folder, file);
    };
    // exports: the calling script's own top-level this, which node makes its module.exports.
    const declare = function (exports, name, needs, factory) {
      const given = {};
      needs.forEach(function (need) { given[need] = require(pathOf(need)); });
      return Object.assign(exports, factory(root, given));
    };
    declare.fileOf = fileOf;
    declare.pathOf = pathOf;
    declare.lookIn = function (folder) {
      if (folders.indexOf(folder) < 0) folders.push(folder);
      return declare;
    };
    module.exports = declare;
    return;
  }

  const F = root.Fitxes = root.Fitxes || {};
  const failed = new Set(); // declared, but not made for want of a piece: reported already

  function report(absent) {
    const text = 'El reproductor està incomplet: hi falten peces (' + absent.join(', ') +
      '). Copia la carpeta del reproductor sencera.';
    if (F.ErrorScreen) {
      F.ErrorScreen.show(text);
      return;
    }
    const doc = root.document;
    if (!doc) return;
    const add = function () { doc.body.appendChild(doc.createTextNode(text)); };
    if (doc.body) add();
    else doc.addEventListener('DOMContentLoaded', add, { once: true });
  }

  // self: the script's top-level this, the page's global object here.
  F.declare = function (self, name, needs, factory) {
    const absent = needs.filter(function (need) { return !Object.prototype.hasOwnProperty.call(F, need); });
    if (absent.length) {
      failed.add(name);
      const unexplained = absent.filter(function (need) { return !failed.has(need); });
      if (unexplained.length) report(unexplained);
      return undefined;
    }
    const given = {};
    needs.forEach(function (need) { given[need] = F[need]; });
    try {
      F[name] = factory(root, given);
    } catch (error) {
      failed.add(name);
      throw error;
    }
    return F[name];
  };
})(typeof globalThis !== 'undefined' ? globalThis : this);
