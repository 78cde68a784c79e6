#pragma once

#include <QString>
#include <QStringList>

namespace fitxes {

// What the command line asks of the program.
struct CommandLine final {
    enum class Action {
        Run,     // start, on the title screen or on the named sheet
        Help,    // print text and end
        Version, // print text and end
        Refused, // print text as an error and end
    };
    Action action = Action::Run;
    // The sheet to open, as an absolute path; empty when none was named.
    QString sheet;
    // What to print for Help, Version and Refused.
    QString text;
};

// Reads the arguments, the program's own name first. Needs no application object, so --help
// and --version work without a display.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace fitxes
