#pragma once

#include "CommandLine.h"
#include "SheetShare.h"

#include <QString>

namespace fitxes {

// Runs --export-html or --export-scorm with the player found from programFolder: each warning
// and any reason on standard error. Returns the exit code: 0 done, 1 failed.
int runShareExport(const CommandLine &line, const QString &programFolder);

// Each warning of the outcome, then its reason if it failed, on standard error; whether the
// file was written.
bool printOutcome(const ShareOutcome &outcome);

} // namespace fitxes
