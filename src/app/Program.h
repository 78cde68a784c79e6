#pragma once

#include <QString>

namespace fitxes {

// Starts the program on the title screen, or on the wizard of the sheet named on the command
// line, and runs it until no screen is left.
int runProgram(int argc, char **argv);

} // namespace fitxes
