#pragma once

namespace fitxes {

struct ProgramOptions final {
    // Ends the run as soon as the title screen is up; for measuring start-up.
    bool quitWhenTitleShown = false;
};

// Starts the program on the title screen and runs it until no screen is left.
int runProgram(int argc, char **argv, ProgramOptions options = {});

} // namespace fitxes
