// The sheet being made, kept in the browser's own storage (IndexedDB) at each change, so that a
// closed tab loses nothing, and the sheet last made, for sharing. Where the browser refuses the
// storage (a private window, a page from some file: folders) it is kept in memory only, quietly.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'DraftStore', [], function (root) {
  'use strict';
  const DATABASE = 'fitxes-editor';
  const STORE = 'fitxes';
  const DRAFT = 'a-mig-fer';
  const LAST = 'darrera';

  const memory = {};
  let opening = null;

  function database() {
    if (!opening) {
      opening = new Promise(function (resolve) {
        let request;
        try {
          request = root.indexedDB.open(DATABASE, 1);
        } catch (e) {
          resolve(null);
          return;
        }
        request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
        request.onsuccess = function () { resolve(request.result); };
        request.onerror = function () { resolve(null); };
        request.onblocked = function () { resolve(null); };
      });
    }
    return opening;
  }

  function run(mode, action) {
    return database().then(function (db) {
      if (!db) return undefined;
      return new Promise(function (resolve) {
        let request;
        try {
          const store = db.transaction(STORE, mode).objectStore(STORE);
          request = action(store);
        } catch (e) {
          resolve(undefined);
          return;
        }
        request.onsuccess = function () { resolve(request.result); };
        request.onerror = function () { resolve(undefined); };
      });
    });
  }

  // Writes are queued one at a time; a newer value replaces one not yet written.
  const pending = {};
  const writing = {};
  function put(key, value) {
    memory[key] = value;
    pending[key] = { value: value };
    if (!writing[key]) writing[key] = flush(key);
    return writing[key];
  }
  function flush(key) {
    const next = pending[key];
    delete pending[key];
    const write = next.value === undefined ? run('readwrite', function (s) { return s.delete(key); })
      : run('readwrite', function (s) { return s.put(next.value, key); });
    return write.then(function () {
      if (pending[key]) return flush(key);
      delete writing[key];
      return undefined;
    });
  }

  function get(key) {
    if (Object.prototype.hasOwnProperty.call(memory, key)) return Promise.resolve(memory[key]);
    return run('readonly', function (s) { return s.get(key); }).then(function (value) {
      return value === undefined ? memory[key] : value;
    });
  }

  return {
    loadDraft: function () { return get(DRAFT); },
    saveDraft: function (draft) { return put(DRAFT, draft); },
    clearDraft: function () { return put(DRAFT, undefined); },
    loadLast: function () { return get(LAST); },
    saveLast: function (sheet) { return put(LAST, sheet); },
    // Resolves once every change so far is stored.
    settled: function () {
      return Promise.all(Object.keys(writing).map(function (k) { return writing[k]; }));
    },
  };
});
