'use strict';
// The editor's steps say and check what the program's screens say and check: the missing member
// of a pair named by its column's kind, the question before a sheet with something entered is
// left, a selection of blanks refused for its blank, and the pickers' kinds of file.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const RelationPairView = require('../../js/relation-pair-view.js');
const Road = require('../../js/road.js');
const SheetRecord = require('../../js/sheet-record.js');
const MediaFiles = require('../../js/media-files.js');
const MediaTypes = require('../../../player/js/media-types.js');
const HiddenWordRule = require('../../../player/js/format/hidden-word-rule.js');

const TEXT = 1;
const IMAGE = 2;
const SOUND = 3;

// [left kind, right kind, left missing, right missing, the message]
const MISSING = [
  [TEXT, TEXT, true, true, 'Has d\'indicar el text de l\'esquerra i el de la dreta!!'],
  [TEXT, TEXT, true, false, 'Has d\'indicar el text de l\'esquerra!!'],
  [TEXT, TEXT, false, true, 'Has d\'indicar el text de la dreta!!'],
  [TEXT, IMAGE, true, true, 'Has d\'indicar el text de l\'esquerra i la imatge de la dreta!!'],
  [SOUND, TEXT, true, true, 'Has d\'indicar el so de l\'esquerra i el text de la dreta!!'],
  [IMAGE, IMAGE, true, true, 'Has d\'indicar la imatge de l\'esquerra i la de la dreta!!'],
  [IMAGE, SOUND, false, true, 'Has d\'indicar el so de la dreta!!'],
  [SOUND, SOUND, true, true, 'Has d\'indicar el so de l\'esquerra i el de la dreta!!'],
  [IMAGE, TEXT, true, false, 'Has d\'indicar la imatge de l\'esquerra!!'],
];
for (const [left, right, leftMissing, rightMissing, message] of MISSING) {
  test('a pair refused for what it lacks: ' + message, function () {
    assert.equal(RelationPairView.missingText(left, right, leftMissing, rightMissing), message);
  });
}

// [what is done to a new test sheet's record, whether leaving it asks]
const ENTERED = [
  ['nothing', function () {}, false],
  ['the road walked on', function (r) { r.ElementActual = 4; }, false],
  ['a title typed', function (r) { r.TitolFitxa = 'Animals'; }, true],
  ['a title typed and rubbed out', function (r) { r.TitolFitxa = 'A'; r.TitolFitxa = ''; }, false],
  ['a question more, then one fewer', function (r) { r.NumPreguntes += 1; r.NumPreguntes -= 1; }, false],
  ['an answer count chosen', function (r) { r.NumRespostes = 4; }, true],
  ['a sound named', function (r) { r.SoFi = 'fi.au'; }, true],
];
for (const [name, act, asks] of ENTERED) {
  test('leaving a sheet asks first only once something is entered: ' + name, function () {
    const draft = Road.startDraft({ kind: 'test', record: SheetRecord.create('test') });
    act(draft.record);
    assert.equal(Road.entered(draft), asks);
  });
}

test('a draft kept before its start was remembered asks before it is left', function () {
  assert.equal(Road.entered({ kind: 'text', record: SheetRecord.create('text') }), true);
});

// [the box's text, selection start, end, the refusal or null]
const SELECTIONS = [
  ['Un   text.', 2, 5, 'No hi pot haver espais en blanc dins de la paraula seleccionada!!!'],
  ['Un text.', 2, 3, 'No hi pot haver espais en blanc dins de la paraula seleccionada!!!'],
  ['Un sol text.', 3, 7, null],
  ['Un sol text.', 2, 7, null],
  ['Un sol text.', 0, 6, 'No hi pot haver espais en blanc dins de la paraula seleccionada!!!'],
];
for (const [text, start, end, refusal] of SELECTIONS) {
  test('Amagar on «' + text.slice(start, end) + '» of «' + text + '»', function () {
    const record = SheetRecord.create('text');
    assert.equal(HiddenWordRule.hideWord(record, text, start, end - start), refusal);
    assert.deepEqual(record.Paraules, refusal ? [] : ['sol']);
  });
}

test('the pickers offer every kind of file the media table names, as the program\'s do', function () {
  for (const [content, kind] of [[IMAGE, 'image'], [SOUND, 'sound']]) {
    const offered = MediaFiles.ACCEPT[content].split(',').filter(function (a) { return a.startsWith('.'); });
    assert.deepEqual(offered, MediaTypes.extensions(kind).map(function (e) { return '.' + e; }));
  }
  assert.ok(MediaFiles.ACCEPT[SOUND].split(',').includes('.m4a'));
});
