#pragma once

#include "WizardScreen.h"

class QLabel;
class QListWidget;

namespace fitxes {

class SheetSharing;

// COMPARTIR_FITXA: the sheet chosen from the menu, by title, kind and file, with the media it
// names that are missing, and the three ways to share it; Cancel·lar goes back to the menu.
class ShareScreen final : public WizardScreen {
    Q_OBJECT

public:
    ShareScreen(ScreenContext &context, SheetSharing &sharing);

    void load() override;

private:
    SheetSharing &m_sharing;
    QLabel *m_title = nullptr;
    QLabel *m_kind = nullptr;
    QLabel *m_file = nullptr;
    QLabel *m_mediaPrompt = nullptr;
    QListWidget *m_missing = nullptr;
};

} // namespace fitxes
