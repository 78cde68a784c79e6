#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fitxes {

// What the command line asks of the program.
struct CommandLine final {
    enum class Action {
        Run,         // start, on the title screen or on the named sheet
        Help,        // print text and end
        Version,     // print text and end
        Refused,     // print text as an error and end
        ExportPage,  // write the sheet's one-file page to output, with no display
        ExportScorm, // write the sheet's SCORM package to output, with no display
        Preview,     // open the sheet's one-file page in the desktop's browser
    };
    Action action = Action::Run;
    // The sheet to open or share, as an absolute path; nothing when none was named.
    std::optional<QString> sheet;
    // Where an export goes, as an absolute path.
    QString output;
    // --pass-mark as typed, checked by the export: a wrong mark is a failed export, not a
    // command line that cannot be understood.
    std::optional<QString> passMark;
    // What to print for Help, Version and Refused.
    QString text;
};

// Reads the arguments, the program's own name first. Needs no application object, so --help
// and --version work without a display.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace fitxes
