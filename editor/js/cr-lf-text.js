// A text box holds each line break as one line feed; the sheet holds it as CR LF and counts
// offsets and lengths in that text, each break two units. These turn one into the other.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'CrLfText', [], function () {
  'use strict';

  // The box's text as the sheet holds it.
  function toSheet(boxText) {
    return boxText.indexOf('\n') < 0 ? boxText : boxText.replace(/\n/g, '\r\n');
  }

  // A sheet's text as the box holds it: CR LF, a lone CR and a lone LF are each one break.
  function toBox(sheetText) {
    return sheetText.indexOf('\r') < 0 ? sheetText : sheetText.replace(/\r\n?/g, '\n');
  }

  function breaksBefore(boxText, position) {
    let count = 0;
    for (let at = boxText.indexOf('\n'); at >= 0 && at < position; at = boxText.indexOf('\n', at + 1)) count++;
    return count;
  }

  // The sheet's offset of a position in the box.
  function offsetOf(boxText, position) {
    return position + breaksBefore(boxText, position);
  }

  // The box's position of an offset in the sheet's text (one inside a CR LF gives the LF's).
  function positionOf(sheetText, offset) {
    let position = 0;
    for (let i = 0; i < offset && i < sheetText.length; i++) {
      if (sheetText.charCodeAt(i) === 13 && sheetText.charCodeAt(i + 1) === 10) i++;
      position++;
    }
    return position;
  }

  function breaks(boxText) {
    return breaksBefore(boxText, boxText.length);
  }

  return { toSheet: toSheet, toBox: toBox, offsetOf: offsetOf, positionOf: positionOf, breaks: breaks };
});
