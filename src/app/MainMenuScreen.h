#pragma once

#include "Screen.h"

namespace fitxes {

// MENU_PRINCIPAL: one numbered button per sheet kind, "4" to end the program and "5" to open
// a sheet and change it.
class MainMenuScreen final : public Screen {
    Q_OBJECT

public:
    explicit MainMenuScreen(ScreenContext &context);

    // The menu is where every sheet ends, so no sheet stays opened once it is back.
    void load() override;

    // Opens the sheet into its wizard; on an error the user is told and the menu stays.
    void openSheet(const QString &path);

private:
    void pickSheet();
};

} // namespace fitxes
