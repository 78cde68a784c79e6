#pragma once

#include "Screen.h"

namespace fitxes {

// MENU_PRINCIPAL: one numbered button per sheet kind, and "4" to end the program.
class MainMenuScreen final : public Screen {
    Q_OBJECT

public:
    explicit MainMenuScreen(ScreenContext &context);
};

} // namespace fitxes
