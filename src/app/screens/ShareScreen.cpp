/*
 * Lays out the share screen once in the constructor, with the title, kind and file labels still
 * empty. load() then fills them from the sheet that SheetSharing holds as chosen, so a sheet has
 * to be chosen before load() for anything to show. The buttons keep no copy of that sheet: each
 * click asks SheetSharing for it again and hands its path to the matching action.
 */
#include "ShareScreen.h"

#include "ProgramScreenNames.h"
#include "SheetKind.h"
#include "SheetSharing.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

const QString MissingPrompt = QStringLiteral("Imatges i sons que no es troben:");

// A title of a whole pasted page is shown by its start, on one line.
void setOneLine(QLabel *label, const QString &text) {
    // The cut comes before the measuring, so a title of 5000 characters costs no more to lay out
    // than one of 300.
    constexpr qsizetype Longest = 300;
    QString line = text.left(Longest);
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    // Elided to the label's present width, so its geometry must be set before this runs.
    label->setText(label->fontMetrics().elidedText(line, Qt::ElideRight, label->width()));
    // The tooltip keeps the full text with its line breaks, but a text of 301 characters or more
    // gets none, as it could cover the screen.
    label->setToolTip(text.size() <= Longest ? text : QString());
}

} // namespace

ShareScreen::ShareScreen(ScreenContext &context, SheetSharing &sharing)
    : WizardScreen(context, screens::CompartirFitxa, u"Compartir una fitxa"_s)
    , m_sharing(sharing) {
    addBanner(u"Compartir una fitxa"_s, u"Label1"_s, u"Label7"_s, 1080, 9855);

    addPrompt(u"Label2"_s, u"Títol:"_s, {720, 1560, 2400, 495});
    m_title = addPrompt(u"LabelTitol"_s, QString(), {3240, 1560, 8280, 495});
    addPrompt(u"Label3"_s, u"Tipus:"_s, {720, 2280, 2400, 495});
    m_kind = addPrompt(u"LabelTipus"_s, QString(), {3240, 2280, 8280, 495});
    addPrompt(u"Label5"_s, u"Fitxer:"_s, {720, 3000, 2400, 495});
    m_file = addCaption(u"LabelFitxer"_s, QString(), {3240, 3060, 8280, 435});
    m_mediaPrompt = addPrompt(u"Label4"_s, MissingPrompt, {720, 3720, 10800, 495});
    m_missing = new QListWidget(this);
    m_missing->setObjectName(u"LlistaMedis"_s);
    m_missing->setGeometry(TwipRect{720, 4260, 10800, 1500}.toPixels());
    m_missing->setFont(look::captionFont());
    nameByLabel(m_missing, m_mediaPrompt);

    const QFont buttonFont = look::bottomButtonFont();
    QPushButton *preview =
        addButton(u"BotoProvar"_s, PreviewCaption.toString(), {720, 6120, 3420, 615}, buttonFont);
    QPushButton *page =
        addButton(u"BotoPagina"_s, SavePageCaption.toString(), {4380, 6120, 3420, 615}, buttonFont);
    QPushButton *package = addButton(u"BotoScorm"_s, SavePackageCaption.toString(),
                                     {8040, 6120, 3480, 615}, buttonFont);
    // What each is for, under it, for a teacher who does not know the words.
    const struct {
        // Each purpose shares the left edge and width of its button and starts just below it: the
        // buttons end at 6120 + 615 = 6735, the texts start at 6780.
        QPushButton *button;
        QString name;
        QStringView purpose;
        TwipRect place;
    } purposes[] = {{preview, u"LabelPerProvar"_s, PreviewPurpose, {720, 6780, 3420, 735}},
                    {page, u"LabelPerPagina"_s, SavePagePurpose, {4380, 6780, 3420, 735}},
                    {package, u"LabelPerScorm"_s, SavePackagePurpose, {8040, 6780, 3480, 735}}};
    for (const auto &[button, name, purpose, place] : purposes) {
        QLabel *label = addCaption(name, purpose.toString(), place);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // A screen reader then gives the purpose along with the button, not as a separate text.
        button->setAccessibleDescription(label->text());
    }
    QPushButton *back = addCancelButton(u"BotoCancelar"_s, 10305, 7680);
    // Round the screen in reading order, the missing media above the buttons, but starting on
    // the first action.
    setTabOrder({preview, page, package, back, m_missing});

    // Each action reads the sheet's file anew, so media added since are taken.
    // Each action on the sheet chosen, if one still is.
    const auto onChosen = [this](QPushButton *button,
                                 void (SheetSharing::*action)(const QString &)) {
        // The action is captured by value because onChosen's parameters are gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, action] {
            // The path is passed by reference to the chosen sheet's own string, so an action must
            // not choose another sheet while still using it.
            if (const SharedSheet *sheet = m_sharing.chosen())
                (m_sharing.*action)(sheet->path);
        });
    };
    onChosen(preview, &SheetSharing::preview);
    onChosen(page, &SheetSharing::savePage);
    onChosen(package, &SheetSharing::savePackage);
}

void ShareScreen::load() {
    const SharedSheet *sheet = m_sharing.chosen();
    // With nothing chosen the labels stay as they were.
    if (!sheet)
        return;
    setOneLine(m_title, sheet->title);
    m_kind->setText(sheetKindName(sheet->kind));
    // Elided in the middle, so both the start of the path and the file name at its end stay
    // readable.
    m_file->setText(
        m_file->fontMetrics().elidedText(sheet->path, Qt::ElideMiddle, m_file->width()));
    m_file->setToolTip(sheet->path);
    // load() can run more than once; without this the files of the sheet before would stay in the
    // list.
    m_missing->clear();
    m_missing->addItems(sheet->missingMedia);
    const bool anyMissing = !sheet->missingMedia.isEmpty();
    m_missing->setVisible(anyMissing);
    // Both texts are set here, so a sheet with missing media gets its heading back after one that
    // had them all.
    m_mediaPrompt->setText(anyMissing ? MissingPrompt
                                      : u"Hi són totes les imatges i tots els sons."_s);
}

} // namespace fitxes
