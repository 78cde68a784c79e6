// A text box holds each line break as one line feed; the sheet holds it as CR LF and counts
// offsets and lengths in that text, each break two units. The sheet's form itself is
// HiddenWordRule.boxText; these go the other way and map a position.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'CrLfText', [], function () {
  'use strict';

  // A sheet's text as the box holds it: CR LF, a lone CR and a lone LF are each one break.
  function toBox(sheetText) {
    return sheetText.indexOf('\r') < 0 ? sheetText : sheetText.replace(/\r\n?/g, '\n');
  }

  // The sheet's offset of a position in the box.
  function offsetOf(boxText, position) {
    let count = 0;
    for (let at = boxText.indexOf('\n'); at >= 0 && at < position; at = boxText.indexOf('\n', at + 1)) count++;
    return position + count;
  }

  return { toBox: toBox, offsetOf: offsetOf };
});
