#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fitxes {

struct ProgramOptions final {
    // Ends the run as soon as the title screen is up; for measuring start-up.
    bool quitWhenTitleShown = false;
};

// The sheet named on the command line (fitxes FITXA.html) as an absolute path; options, which
// start with "-", are not names.
std::optional<QString> sheetArgument(const QStringList &arguments);

// Starts the program on the title screen, or on the wizard of the sheet named on the command
// line, and runs it until no screen is left.
int runProgram(int argc, char **argv, ProgramOptions options = {});

} // namespace fitxes
