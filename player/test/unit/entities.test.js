'use strict';
const test = require('node:test');
const assert = require('node:assert');
const Entities = require('../../js/format/entities.js');

const CASES = [
  // [written, decoded, why]
  ['a &amp; b', 'a & b', 'ampersand'],
  ['&quot;sí&quot;', '"sí"', 'double quote marks'],
  ['&lt;b&gt;', '<b>', 'angle brackets'],
  ['a&nbsp;b', 'a\u00a0b', 'no-break space'],
  ['&#319;', '\u013f', 'decimal reference our writer uses (L with middle dot)'],
  ['&#128512;', '\ud83d\ude00', 'reference outside the BMP: two UTF-16 units'],
  ['&#x1F600; &#X1f600;', '\ud83d\ude00 \ud83d\ude00', 'hexadecimal, either x'],
  ['&#0065;', 'A', 'leading zeros'],
  ['&#128;', '\u0080', 'U+0080 as our writer references it, not the euro sign'],
  ['&amp;quot;', '&quot;', 'one pass: a decoded "&" starts nothing'],
  ['&#38;lt;', '&lt;', 'one pass: a referenced "&" starts nothing'],
  ['&&amp;', '&&', 'bare ampersand before an entity'],
  ['R&D', 'R&D', 'bare ampersand of an older sheet'],
  ['&amp', '&amp', 'no semicolon'],
  ['&AMP;', '&AMP;', 'names are lower case'],
  ['&eacute;', '&eacute;', 'entity we do not know'],
  ['&#;', '&#;', 'no digits'],
  ['&#x;', '&#x;', 'no hexadecimal digits'],
  ['&#65a;', '&#65a;', 'stray letter'],
  ['&#0;', '&#0;', 'NUL is out of range'],
  ['&#1114112;', '&#1114112;', 'beyond U+10FFFF'],
  ['&#x10FFFF;', '\udbff\udfff', 'U+10FFFF is the last'],
  ['&#55357;', '&#55357;', 'a lone surrogate is out of range'],
  ['&#99999999999999;', '&#99999999999999;', 'too many digits'],
  ['sense res', 'sense res', 'nothing to decode'],
  ['', '', 'empty'],
];

for (const [written, decoded, why] of CASES) {
  test('references and entities: ' + why + ': ' + JSON.stringify(written), function () {
    assert.strictEqual(Entities.decode(written), decoded);
  });
}
