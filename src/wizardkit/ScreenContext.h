#pragma once

#include <QString>
#include <optional>

namespace fitxes {

struct SheetData;
class Navigator;
class Dialogs;
class RandomSource;
class EditSession;

// What every screen is handed: the one record and the services it works through.
struct ScreenContext final {
    SheetData &data;
    Navigator &navigator;
    Dialogs &dialogs;
    RandomSource &random;
    // The sheet opened to be changed; none where sheets are only ever made anew.
    EditSession *editing = nullptr;
    // The full path of the sheet last saved in this run; nothing until one is.
    std::optional<QString> savedSheet;
    // Something was entered on a screen of the sheet in hand and confirmed there: leaving the
    // sheet now throws it away. Cleared where a sheet's road begins and where it ends.
    bool sheetChanged = false;
};

} // namespace fitxes
