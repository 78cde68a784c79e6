// The real program, ended once its title screen has painted: what start-up costs.
#include "Program.h"
#include "probe_first_paint.h"

namespace {

// Runs as the program's application is constructed, before its first screen is shown.
void watchFirstPaint() {
    probe::quitAtFirstPaint();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)

int main(int argc, char **argv) {
    return probe::statusAfterRun(fitxes::runProgram(argc, argv));
}
