#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace fitxes {

// A page cut into what a sheet holds, read by its lines. Values are still escaped as written.
struct SheetPage final {
    // CODE= of the applet line, as written.
    QString appletClass;
    // The heading's text with the writer's zone padding taken off; empty when there is none.
    QString title;
    bool hasTitle = false;
    QString heightText;
    // By lower-case name; the first of a repeated name counts. A text value without its quotes.
    QHash<QString, QString> values;
};

struct SheetPageCut final {
    std::optional<SheetPage> page;
    // Set when the page is no sheet or ends before its applet does.
    QString problem;
    bool notASheet = false;
};

// A value runs from VALUE=" to the "> that ends its line before the next <PARAM NAME= or
// </APPLET> line, so raw quotes and line breaks of older sheets stay inside it.
SheetPageCut cutSheetPage(const QString &text);

} // namespace fitxes
