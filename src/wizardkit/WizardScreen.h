#pragma once

#include "EnteredValues.h"
#include "KindOptions.h"
#include "Screen.h"

#include <QStringList>
#include <array>
#include <optional>

namespace fitxes {

// The look shared by the wizard screens: orange background, the banner with its shadow, the
// prompt fonts and the bottom buttons, with "Cancel·lar" returning to the menu.
class WizardScreen : public Screen {
    Q_OBJECT

public:
    inline static const QString ConfirmCaption = QStringLiteral("Continuar »»");
    inline static const QString CreateCaption = QStringLiteral("Crear Fitxa");
    // Asked by "Cancel·lar" when leaving would throw away what was entered.
    inline static const QString LeaveQuestion =
        QStringLiteral("Vols deixar aquesta fitxa? Es perdrà el que hi has escrit.");

    WizardScreen(ScreenContext &context, const QString &name, const QString &caption);

    // Whether anything on this screen differs from what its load step left there.
    bool changedSinceLoad() const;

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

    void loaded() override;

    // Shows the menu, then unloads this screen; nothing is stored. Once anything has been
    // entered in the sheet, the user is asked first, and No stays with everything kept.
    void cancel();
    // On along the sheet's road: shows next, then unloads this screen. What was entered here
    // is from now on work that leaving the sheet would lose.
    void confirmTo(const QString &next);
    // On to the next pair or question of the record: unloads this screen, counts ElementActual
    // on and shows next, built afresh from its defaults even when it is this same screen.
    void moveToNextItem(const QString &next);
    // Back to the menu once the sheet is saved: nothing is left to lose.
    void finishSheet();

private:
    void keepWhatWasEntered();

    std::optional<EnteredValues> m_atLoad;
};

} // namespace fitxes
