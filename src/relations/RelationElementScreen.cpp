#include "RelationElementScreen.h"

#include "Dialogs.h"
#include "EditSession.h"
#include "RelationCopies.h"
#include "RelationSheetWriter.h"
#include "RelationWizard.h"
#include "SheetData.h"
#include "SheetSaver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// What the caption above a column asks for, by the column's kind.
struct ColumnCaptions {
    QString text;
    QString image;
    QString sound;
    // What the column's "..." picks, by kind.
    QString pickedImage;
    QString pickedSound;
};

const ColumnCaptions LeftCaptions{
    u"Escriu el text de l'esquerra de la relació"_s,
    u"Indica el fitxer de la imatge que sortirà a l'esquerra de la relació"_s,
    u"Indica el fitxer del so que sonarà a l'esquerra de la relació"_s,
    u"de la imatge de l'esquerra"_s,
    u"del so de l'esquerra"_s,
};

const ColumnCaptions RightCaptions{
    u"Escriu el text de la dreta de la relació"_s,
    u"Indica el fitxer de la imatge que sortirà a la dreta de la relació"_s,
    u"Indica el fitxer del so que sonarà a la dreta de la relació"_s,
    u"de la imatge de la dreta"_s,
    u"del so de la dreta"_s,
};

// A text member is kept short, the right one shorter than the left.
constexpr int LeftTextLimit = 22;
constexpr int RightTextLimit = 19;

// A text column has no picker and a box as long as the applet shows; a file column keeps both.
void adaptColumn(QLabel *caption, QLineEdit *box, QPushButton *picker, ContentKind kind,
                 const ColumnCaptions &captions, int textLimit) {
    switch (kind) {
    case ContentKind::Texte:
        picker->hide();
        caption->setText(captions.text);
        box->setMaxLength(textLimit);
        break;
    case ContentKind::Imatge:
        caption->setText(captions.image);
        Screen::nameFilePicker(picker, captions.pickedImage);
        break;
    case ContentKind::So:
        caption->setText(captions.sound);
        Screen::nameFilePicker(picker, captions.pickedSound);
        break;
    }
}

const QString ElementPrompt = QStringLiteral("Escriu el contingut de la relació de l'element");

// What a member of the kind is, with its article: "el text", "la imatge", "el so".
QString memberOfKind(ContentKind kind) {
    switch (kind) {
    case ContentKind::Texte:
        break;
    case ContentKind::Imatge:
        return u"la imatge"_s;
    case ContentKind::So:
        return u"el so"_s;
    }
    return u"el text"_s;
}

// "Has d'indicar el text de l'esquerra i la imatge de la dreta!!", naming only what is missing.
QString missingMembersMessage(bool leftMissing, ContentKind left, bool rightMissing,
                              ContentKind right) {
    const QString leftPart = memberOfKind(left) + u" de l'esquerra"_s;
    QString rightPart = memberOfKind(right) + u" de la dreta"_s;
    if (!leftMissing)
        return u"Has d'indicar "_s + rightPart + u"!!"_s;
    if (!rightMissing)
        return u"Has d'indicar "_s + leftPart + u"!!"_s;
    // "el text de l'esquerra i el de la dreta": the kind said once when both are alike.
    if (left == right)
        rightPart = memberOfKind(right).section(u' ', 0, 0) + u" de la dreta"_s;
    return u"Has d'indicar "_s + leftPart + u" i "_s + rightPart + u"!!"_s;
}

} // namespace

RelationElementScreen::RelationElementScreen(ScreenContext &context)
    : WizardScreen(context, screens::EntrarDadesRelacions, u"Entrar Dades"_s) {
    addBanner(RelationBanner, u"Label7"_s, u"Label1"_s, 480, 11055);
    addPrompt(u"Label5"_s, u"ELEMENT"_s, {5280, 2520, 1815, 495});
    m_leftNumber = addPrompt(u"NElement1"_s, QString(), {7200, 2520, 375, 495});
    // The sentence carries its number, so no font width pushes the two apart or together; the
    // number's own label stays, hidden. Centred where the two stood, with room for the number.
    m_prompt = addPrompt(u"Label2"_s, ElementPrompt, {1560, 3600, 9135, 495});
    m_prompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rightNumber = addPrompt(u"NElement2"_s, QString(), {9120, 3600, 375, 495});
    m_rightNumber->hide();

    m_left.caption = addCaption(u"titolesquerra"_s, QString(), {1560, 5520, 3855, 735});
    m_right.caption = addCaption(u"titoldreta"_s, QString(), {6720, 5520, 3855, 735});
    m_left.caption->setWordWrap(true);
    m_right.caption->setWordWrap(true);

    m_left.box = addTextBox(u"texteesquerra"_s, {1320, 6480, 3855, 375}, font());
    m_left.picker = addButton(u"boto1"_s, u"..."_s, {5160, 6480, 375, 375}, font());
    m_right.box = addTextBox(u"textedreta"_s, {6600, 6480, 3735, 375}, font());
    m_right.picker = addButton(u"boto2"_s, u"..."_s, {10320, 6480, 375, 375}, font());
    nameByLabel(m_left.box, m_left.caption);
    nameByLabel(m_right.box, m_right.caption);

    addCancelButton(u"Command1"_s, 8520, 7680);
    m_confirm = addConfirmButton(9960, 7680);

    connect(m_left.picker, &QPushButton::clicked, this,
            [this] { pickFileInto(m_left.box, data().ContingutEsquerra); });
    connect(m_right.picker, &QPushButton::clicked, this,
            [this] { pickFileInto(m_right.box, data().ContingutDreta); });
    connect(m_confirm, &QPushButton::clicked, this, &RelationElementScreen::confirm);

    // Enter goes back and forth between the two members, past the pickers.
    chainEnter(m_left.box, m_right.box);
    chainEnter(m_right.box, m_left.box);
}

void RelationElementScreen::load() {
    const QString number = QString::number(data().ElementActual);
    m_leftNumber->setText(number);
    m_rightNumber->setText(number);
    m_prompt->setText(ElementPrompt + u' ' + number);
    if (data().NumBotons == data().ElementActual)
        m_confirm->setText(CreateCaption);
    adaptColumn(m_left.caption, m_left.box, m_left.picker, data().ContingutEsquerra, LeftCaptions,
                LeftTextLimit);
    adaptColumn(m_right.caption, m_right.box, m_right.picker, data().ContingutDreta, RightCaptions,
                RightTextLimit);
    fillFromOpenedSheet();
}

void RelationElementScreen::fillFromOpenedSheet() {
    const SheetData *opened = openedSheet(context());
    const int pair = data().ElementActual;
    // A pair added to the sheet starts empty, as on a new sheet.
    if (!opened || pair < 1 || pair > opened->NumBotons)
        return;
    // A member is kept only while its column holds the same kind: a path is no text.
    const auto fill = [](QLineEdit *box, const QString &member) {
        // An older sheet's text may be longer than the box takes; it is kept whole.
        if (box->maxLength() < member.size())
            box->setMaxLength(static_cast<int>(member.size()));
        box->setText(member);
    };
    if (opened->ContingutEsquerra == data().ContingutEsquerra)
        fill(m_left.box, opened->Esquerra[pair]);
    if (opened->ContingutDreta == data().ContingutDreta)
        fill(m_right.box, opened->Dreta[pair]);
}

void RelationElementScreen::confirm() {
    // Only a box with no character at all is empty: blanks are a member.
    const bool leftMissing = m_left.box->text().isEmpty();
    const bool rightMissing = m_right.box->text().isEmpty();
    if (leftMissing || rightMissing) {
        dialogs().showMessage(missingMembersMessage(leftMissing, data().ContingutEsquerra,
                                                    rightMissing, data().ContingutDreta));
        return;
    }
    SheetData &sheet = data();
    sheet.Esquerra[sheet.ElementActual] = m_left.box->text();
    sheet.Dreta[sheet.ElementActual] = m_right.box->text();
    if (sheet.NumBotons != sheet.ElementActual) {
        moveToNextItem(screens::EntrarDadesRelacions);
        return;
    }
    createSheet();
}

void RelationElementScreen::createSheet() {
    SheetData &sheet = data();
    const auto written = saveSheet(context(), sheet.NomFitxer, [this](const QString &fileName) {
        return writeRelationSheet(data(), fileName, context().random);
    });
    // Given up: the user stays on the last pair, every pair kept, and may try again.
    if (!written)
        return;
    // The copies and any later look at the record follow the name that worked.
    sheet.NomFitxer = *written;
    offerRelationCopies(context());
}

} // namespace fitxes
