#pragma once

#include "Result.h"

#include <QHash>
#include <QString>

namespace fitxes {

// A page cut into what a sheet holds. Values are still escaped as written.
struct SheetPage final {
    // CODE= of the applet tag, as written.
    QString appletClass;
    // The heading's text with the writer's zone padding taken off; empty when there is none.
    QString title;
    bool hasTitle = false;
    QString heightText;
    // By lower-case name; the first of a repeated name counts. A text value without its quotes.
    QHash<QString, QString> values;
    // The page ends before its applet does; it then holds its applet and title only.
    bool cutShort = false;
};

// Parameters are found by their tags, wherever a line starts, so an applet on one line or a
// page with CR line ends reads as any other. A value runs from VALUE=" to the last "> that
// ends its line (or stands just before the next tag) before the next <PARAM or </APPLET>, so
// raw quotes and line breaks of older sheets stay inside it.
// A page without an applet fails as NotASheet, a parameter that cannot be read as Page.
Result<SheetPage> cutSheetPage(const QString &text);

} // namespace fitxes
