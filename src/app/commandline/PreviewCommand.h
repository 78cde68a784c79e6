#pragma once

#include <QString>

namespace fitxes {

class WebBrowser;

// Runs --preview: the sheet's one-file page in a new private temporary folder, opened in the
// browser. The folder stays when the program ends, since the browser reads the page after
// that; its page's path is printed on standard output. Each warning and any reason on standard
// error; returns the exit code, 0 or 1.
int runPreview(const QString &sheet, const QString &programFolder, WebBrowser &browser);

} // namespace fitxes
