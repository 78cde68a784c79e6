// Under node only: the player's declare, looking in this folder too, so that the editor's
// scripts find each other and the player's by name. The page never loads this file.
module.exports = require('../../player/js/declare.js').lookIn(__dirname);
