#pragma once

#include "Screen.h"

#include <QList>

class QPushButton;

namespace fitxes {

class SheetSharing;

// MENU_PRINCIPAL: one numbered button per sheet kind, "4" to end the program, "5" to open
// a sheet and change it and "6" to share one; each digit key presses its button. Once a sheet is
// saved, a line above the choices names it and offers the ways to share it.
class MainMenuScreen final : public Screen {
    Q_OBJECT

public:
    MainMenuScreen(ScreenContext &context, SheetSharing &sharing);

    // The menu is where every sheet ends, so no sheet stays opened once it is back.
    void load() override;

    // Opens the sheet into its wizard; on an error the user is told and the menu stays.
    void openSheet(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pickSheet();
    void pickSheetToShare();
    // After the given control in the tab order.
    void addSavedSheetLine(const QString &path, QWidget *after);

    SheetSharing &m_sharing;
    // The numbered buttons, "1" first.
    QList<QPushButton *> m_choices;
};

} // namespace fitxes
