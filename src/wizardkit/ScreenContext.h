#pragma once

namespace fitxes {

struct SheetData;
class Navigator;
class Dialogs;
class RandomSource;

// What every screen is handed: the one record and the services it works through.
struct ScreenContext final {
    SheetData &data;
    Navigator &navigator;
    Dialogs &dialogs;
    RandomSource &random;
};

} // namespace fitxes
