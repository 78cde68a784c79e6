#pragma once

#include <QString>
#include <QStringList>

namespace fitxes {

// The program and arguments of a desktop entry's Exec value (as read from the file, string
// escapes still in) started on one URL or local file: %u and %U take the URL, %f and %F the
// path, the other field codes are dropped, and an Exec with no such code gets the URL last.
// Empty when the value cannot be split (an unclosed quote).
QStringList desktopExecCommand(const QString &exec, const QString &url, const QString &path);

} // namespace fitxes
