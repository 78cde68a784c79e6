// The SCORM 1.2 package of a sheet, as the program exports it: a zip with the manifest and the
// one-file page as index.html. A pass mark becomes the item's mastery score and travels in the
// page too.
(typeof require === 'function' ? require('./node-declare.js') : Fitxes.declare)(this, 'ScormPackage', ['SharedSheet', 'OnePage', 'ZipWriter'], function (root, needs) {
  'use strict';
  const { SharedSheet, OnePage, ZipWriter } = needs;

  const MIN_PASS_MARK = 0;
  const MAX_PASS_MARK = 100;

  // Text for XML 1.0: the characters it has no place for are left out (the C0 controls but tab,
  // CR and LF, lone surrogates, U+FFFE and U+FFFF), then the markup is escaped.
  function xmlText(text) {
    let kept = '';
    for (let i = 0; i < text.length; i++) {
      const u = text.charCodeAt(i);
      if (u >= 0xd800 && u <= 0xdbff && i + 1 < text.length) {
        const next = text.charCodeAt(i + 1);
        if (next >= 0xdc00 && next <= 0xdfff) {
          kept += text.slice(i, i + 2);
          i++;
          continue;
        }
      }
      if ((u < 0x20 && u !== 0x09 && u !== 0x0a && u !== 0x0d) || (u >= 0xd800 && u <= 0xdfff) ||
          u === 0xfffe || u === 0xffff) continue;
      kept += text[i];
    }
    return kept.replace(/[&<>"]/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c];
    });
  }

  // The manifest: one organization with one item titled title, one SCO resource index.html.
  // identifier is made of letters, digits and "-" only.
  function manifest(identifier, title, passMark) {
    const shown = xmlText(SharedSheet.isBlankText(title) ? 'Fitxa' : title);
    const mastery = passMark === null || passMark === undefined ? ''
      : '        <adlcp:masteryscore>' + passMark + '</adlcp:masteryscore>\n';
    const id = identifier;
    return new root.TextEncoder().encode(
      '<?xml version="1.0" encoding="UTF-8"?>\n' +
      '<manifest identifier="' + id + '" version="1.0"\n' +
      '    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"\n' +
      '    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"\n' +
      '    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"\n' +
      '    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">\n' +
      '  <metadata>\n' +
      '    <schema>ADL SCORM</schema>\n' +
      '    <schemaversion>1.2</schemaversion>\n' +
      '  </metadata>\n' +
      '  <organizations default="' + id + '-org">\n' +
      '    <organization identifier="' + id + '-org">\n' +
      '      <title>' + shown + '</title>\n' +
      '      <item identifier="' + id + '-item" identifierref="' + id + '-sco" isvisible="true">\n' +
      '        <title>' + shown + '</title>\n' +
      mastery +
      '      </item>\n' +
      '    </organization>\n' +
      '  </organizations>\n' +
      '  <resources>\n' +
      '    <resource identifier="' + id + '-sco" type="webcontent" adlcp:scormtype="sco" href="index.html">\n' +
      '      <file href="index.html"/>\n' +
      '    </resource>\n' +
      '  </resources>\n' +
      '</manifest>\n');
  }

  // The package is named by the sheet's bytes, so the same sheet is the same activity.
  async function identifierOf(bytes) {
    const digest = new Uint8Array(await root.crypto.subtle.digest('SHA-1', bytes));
    return 'fitxa-' + Array.from(digest, function (b) { return b.toString(16).padStart(2, '0'); }).join('');
  }

  // player and sheet as OnePage.build takes them; passMark null or a whole percent 0..100.
  // The zip's bytes; rejects with an Error whose message is the program's refusal.
  async function build(player, sheet, passMark) {
    const mark = passMark === undefined ? null : passMark;
    if (mark !== null && !(Number.isInteger(mark) && mark >= MIN_PASS_MARK && mark <= MAX_PASS_MARK)) {
      throw new Error('El percentatge d\'encerts per aprovar ha de ser de ' + MIN_PASS_MARK + ' a ' + MAX_PASS_MARK + ', i és ' + mark + '.');
    }
    const shared = SharedSheet.read(sheet);
    const page = await OnePage.buildShared(player, sheet, shared, mark);
    const identifier = await identifierOf(sheet.bytes);
    return ZipWriter.zip([
      { name: 'imsmanifest.xml', bytes: manifest(identifier, shared.title, mark) },
      { name: 'index.html', bytes: page },
    ]);
  }

  return { build: build, manifest: manifest };
});
