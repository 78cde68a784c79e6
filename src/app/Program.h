#pragma once

#include <QString>

namespace fitxes {

struct ProgramOptions final {
    // Ends the run as soon as the title screen is up; for measuring start-up.
    bool quitWhenTitleShown = false;
};

// Starts the program on the title screen, or on the wizard of the sheet named on the command
// line, and runs it until no screen is left.
int runProgram(int argc, char **argv, ProgramOptions options = {});

} // namespace fitxes
