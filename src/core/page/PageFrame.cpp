/*
 * Writes the fixed HTML around a sheet's applet and the parameters inside it. The file must be
 * open, and the calls go opening, parameters, closing, since each one only appends lines. None
 * reports a failure: SheetFile keeps it until close().
 */
#include "PageFrame.h"

#include "NumberText.h"
#include "PageEncoding.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

const QString ParamIndent(16, u' ');
const QString FrameIndent(8, u' ');

} // namespace

void writePageOpening(SheetFile &file, const SheetData &data, const QString &titleElement,
                      const QString &appletClass, const QString &heightText) {
    file.printLine({u"<HTML>"_s});
    file.printLine({FrameIndent + u"<HEAD>"_s});
    file.printLine({ParamIndent + titleElement});
    file.printLine({FrameIndent + u"</HEAD>"_s});
    // One empty item, because printLine asserts that its list is not empty.
    file.printLine({QString()});
    // Three items, not one: each starts at the next 14-column zone, so the 23-column prefix is
    // followed by five blanks. printLine does not escape, hence escapeMarkup here.
    file.printLine({FrameIndent + u"<H1><CENTER><B>"_s, escapeMarkup(data.TitolFitxa),
                    u"</B></CENTER></H1>"_s});
    file.printLine({FrameIndent + u"<HR SIZE=5>"_s});
    file.printLine({FrameIndent + u"<APPLET CODE=\""_s + appletClass + u"\" height="_s +
                    heightText + u" width=750>"_s});
}

// The value is written unquoted and unescaped, so it must hold no blank or '>'.
void writeNumberParam(SheetFile &file, const QString &name, const QString &numberText) {
    file.printLine({ParamIndent + u"<PARAM NAME="_s + name + u" VALUE="_s + numberText + u'>'});
}

void writeTextParam(SheetFile &file, const QString &name, const QString &value) {
    file.printLineWithText(ParamIndent + u"<PARAM NAME="_s + name + u" VALUE=\""_s, value, u"\">");
}

void writePageClosing(SheetFile &file) {
    file.printLine({FrameIndent + u"</APPLET>"_s});
    file.printLine({u"</HTML>"_s});
}

QString numberedName(const QString &baseName, int index) {
    return baseName + integerText(index);
}

} // namespace fitxes
