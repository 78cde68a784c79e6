#pragma once

#include "KindOptions.h"
#include "Screen.h"

#include <QStringList>
#include <array>

namespace fitxes {

// The look shared by the wizard screens: orange background, the banner with its shadow, the
// prompt fonts and the bottom buttons, with "Cancel·lar" returning to the menu.
class WizardScreen : public Screen {
    Q_OBJECT

public:
    inline static const QString ConfirmCaption = QStringLiteral("Continuar »»");
    inline static const QString CreateCaption = QStringLiteral("Crear Fitxa");

    WizardScreen(ScreenContext &context, const QString &name, const QString &caption);

protected:
    // The banner at y 480, 615 high; its shadow 120 twips right and lower, behind it.
    void addBanner(const QString &text, const QString &bannerName, const QString &shadowName, int x,
                   int width, const QString &shadowText = QString());
    QLabel *addPrompt(const QString &name, const QString &text, TwipRect place);
    QLabel *addCaption(const QString &name, const QString &text, TwipRect place);
    QPushButton *addCancelButton(const QString &name, int x, int y);
    // A picked image or sound path replaces the box's text; a cancelled pick empties it. A text
    // kind, or none, opens no dialog.
    void pickFileInto(QLineEdit *box, ContentKind kind);
    // The options "Text", "Imatge" and "So" of a frame, named as given, with "Text" chosen.
    KindOptions addKindOptions(QGroupBox *frame, const std::array<QString, 3> &names,
                               const std::array<TwipRect, 3> &places);
    QPushButton *addConfirmButton(int x, int y, int width = 1575,
                                  const QString &caption = ConfirmCaption);

    // Shows the menu, then unloads this screen; nothing is stored.
    void cancel();
    // On to the next pair or question of the record: unloads this screen, counts ElementActual
    // on and shows next, built afresh from its defaults even when it is this same screen.
    void moveToNextItem(const QString &next);
};

} // namespace fitxes
