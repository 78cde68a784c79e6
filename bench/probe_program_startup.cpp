// The real program, ended as soon as its title screen is up: what start-up costs.
#include "Program.h"

int main(int argc, char **argv) {
    return fitxes::runProgram(argc, argv, fitxes::ProgramOptions{.quitWhenTitleShown = true});
}
