// Node only: a needed script is found by its declared name, and OnePage is declared in
// one-file-page.js. Pages load that file and never this one.
module.exports = require('./one-file-page.js');
