#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fitxes {

// The program and arguments of a desktop entry's Exec value (as read from the file, string
// escapes still in) started on one URL or local file: %u and %U take the URL, %f and %F the
// path, the other field codes are dropped, and an Exec with no such code gets the URL last.
// Nothing when the value names no program or cannot be split (an unclosed quote).
std::optional<QStringList> desktopExecCommand(const QString &exec, const QString &url,
                                              const QString &path);

} // namespace fitxes
