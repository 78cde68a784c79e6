#pragma once

#include <QString>

namespace fitxes {

// The three kinds of sheet the program writes and reads back.
enum class SheetKind {
    Relations,
    Test,
    HiddenText,
};

// The kind's name as the menu and the share screen show it.
QString sheetKindName(SheetKind kind);

} // namespace fitxes
