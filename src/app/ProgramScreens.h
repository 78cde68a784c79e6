#pragma once

#include "EditSession.h"
#include "Navigator.h"
#include "ScreenContext.h"
#include "SheetData.h"

namespace fitxes {

class Dialogs;
class RandomSource;

// The one record and the navigator with every screen registered, wired to the given dialogs and
// random source: the program, the tests and the snapshots all start from this.
class ProgramScreens final {
public:
    ProgramScreens(Dialogs &dialogs, RandomSource &random);
    ProgramScreens(const ProgramScreens &) = delete;
    ProgramScreens &operator=(const ProgramScreens &) = delete;

    SheetData data;
    Navigator navigator;
    EditSession editing;
    ScreenContext context;
};

} // namespace fitxes
