#pragma once

#include "EditSession.h"
#include "Navigator.h"
#include "ScreenContext.h"
#include "SheetData.h"
#include "SheetSharing.h"

namespace fitxes {

class Dialogs;
class RandomSource;
class WebBrowser;

// The one record and the navigator with every screen registered, wired to the given dialogs,
// random source and web browser: the program, the tests and the snapshots all start from this.
class ProgramScreens final {
public:
    ProgramScreens(Dialogs &dialogs, RandomSource &random, WebBrowser &browser);
    ProgramScreens(const ProgramScreens &) = delete;
    ProgramScreens &operator=(const ProgramScreens &) = delete;

    SheetData data;
    Navigator navigator;
    EditSession editing;
    ScreenContext context;
    // Its preview pages last as long as the program does.
    SheetSharing sharing;
};

} // namespace fitxes
