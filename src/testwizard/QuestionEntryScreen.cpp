#include "QuestionEntryScreen.h"

#include "BusyCursor.h"
#include "Dialogs.h"
#include "EditSession.h"
#include "MenuScreenName.h"
#include "SheetData.h"
#include "SheetSaver.h"
#include "TestSheetWriter.h"
#include "TestWizard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

constexpr int QuestionTextLimit = 50;
// Text answers only: a picked or typed path in a file answer is never cut.
constexpr int TextAnswerLimit = 40;

QString fileCaption(ContentKind answersKind) {
    switch (answersKind) {
    case ContentKind::Imatge:
        return u"Fitxer de la imatge"_s;
    case ContentKind::So:
        return u"Fitxer del so"_s;
    case ContentKind::Texte:
        break;
    }
    // Text answers have no file, so their caption stays empty.
    return {};
}

// What a "..." picks for a question or answers of the kind.
QString pickedKind(ContentKind kind) {
    // Text gets the sound wording too, but load hides the answer pickers in that case.
    return kind == ContentKind::Imatge ? u"de la imatge"_s : u"del so"_s;
}

} // namespace

QuestionEntryScreen::QuestionEntryScreen(ScreenContext &context)
    : WizardScreen(context, screens::EntrarDadesTest, u"ENTRAR DADES TEST"_s) {
    addBanner(TestBanner, u"Label2"_s, u"Label1"_s, 1080, 9855);

    addPrompt(u"Label5"_s, u"PREGUNTA"_s, {4680, 1680, 1935, 495});
    m_number = addPrompt(u"NElement"_s, QString(), {6720, 1680, 495, 495});

    m_questionCaption = addCaption(u"Pregunta"_s, QString(), {840, 2400, 3015, 375});
    m_questionFile = addTextBox(u"textePregunta"_s, {4080, 2400, 3855, 375}, font());
    m_questionPicker = addButton(u"BotoPregunta"_s, u"..."_s, {7920, 2400, 375, 375}, font());
    nameByLabel(m_questionFile, m_questionCaption);
    connect(m_questionPicker, &QPushButton::clicked, this,
            [this] { pickFileInto(m_questionFile, questionKind()); });

    addCaption(u"Label7"_s, u"Text associat a la pregunta:"_s, {840, 3120, 3255, 375});
    m_questionText = addTextBox(u"Text5"_s, {4080, 3120, 6375, 375}, font());
    m_questionText->setMaxLength(QuestionTextLimit);
    nameByLabel(m_questionText, u"Label7"_s);
    m_questionText->setText(u" "_s);

    for (int i = 0; i < RowCount; ++i) {
        const QString letter = AnswerLetters.at(i);
        const int y = 3960 + i * 720;
        AnswerRow &row = m_rows[static_cast<std::size_t>(i)];
        row.letter = addCaption(letter, u"Resposta "_s + letter + u":"_s, {840, y, 1455, 375});
        row.box = addTextBox(u"texte"_s + letter, {3000, y, 5175, 375}, font());
        row.box->setMaxLength(TextAnswerLimit);
        row.picker = addButton(u"boto"_s + letter, u"..."_s, {8160, y, 375, 375}, font());
        // As wide as the banner leaves room for: "Fitxer de la imatge" whole.
        row.fileCaption = addCaption(u"fitxer"_s + letter, QString(), {8760, y, 2775, 375});
        nameByLabel(row.box, row.letter);
        QLineEdit *box = row.box;
        connect(row.picker, &QPushButton::clicked, this,
                [this, box] { pickFileInto(box, answersKind()); });
    }

    addCaption(u"Label3"_s, u"Selecciona la resposta correcta:"_s, {840, 7680, 3735, 375});
    m_rightAnswer = addDropDown(u"RespostaCorrecta"_s, {4800, 7680, 1935, 315});
    nameByLabel(m_rightAnswer, u"Label3"_s);

    addCancelButton(u"Command1"_s, 8520, 7680);
    m_confirm = addConfirmButton(9960, 7680);
    connect(m_confirm, &QPushButton::clicked, this, &QuestionEntryScreen::confirm);
}

ContentKind QuestionEntryScreen::questionKind() const {
    return data().FormatPreguntes[data().ElementActual];
}

ContentKind QuestionEntryScreen::answersKind() const {
    return data().FormatRespostes[data().ElementActual];
}

int QuestionEntryScreen::askedRows() const {
    // The clamp keeps the count usable as a bound for m_rows whatever the record holds: 0 gives 3
    // and 9 gives 5.
    return std::clamp(static_cast<int>(data().NumRespostes), MinAnswers, RowCount);
}

void QuestionEntryScreen::load() {
    const SheetData &record = data();
    const int answers = askedRows();
    m_number->setText(QString::number(record.ElementActual));

    for (int i = 0; i < answers; ++i)
        m_rightAnswer->addItem(AnswerLetters.at(i));
    m_rightAnswer->setCurrentIndex(-1);

    switch (questionKind()) {
    case ContentKind::Texte:
        m_questionCaption->setText(QString());
        m_questionFile->hide();
        m_questionPicker->hide();
        break;
    case ContentKind::Imatge:
        m_questionCaption->setText(u"Imatge de la pregunta:"_s);
        nameFilePicker(m_questionPicker, pickedKind(ContentKind::Imatge) + u" de la pregunta"_s);
        break;
    case ContentKind::So:
        m_questionCaption->setText(u"So de la pregunta:"_s);
        nameFilePicker(m_questionPicker, pickedKind(ContentKind::So) + u" de la pregunta"_s);
        break;
    }

    const ContentKind kind = answersKind();
    const bool textAnswers = kind == ContentKind::Texte;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const AnswerRow &row = m_rows[i];
        row.fileCaption->setText(fileCaption(kind));
        row.box->setMaxLength(textAnswers ? TextAnswerLimit : NoLengthLimit);
        nameFilePicker(row.picker, pickedKind(kind) + u" de la resposta "_s + AnswerLetters.at(i));
        if (textAnswers)
            row.picker->hide();
        if (static_cast<int>(i) >= answers) {
            row.letter->hide();
            row.box->hide();
            row.picker->hide();
            row.fileCaption->hide();
        }
    }

    if (record.NumPreguntes == record.ElementActual)
        m_confirm->setText(CreateCaption);
    fillFromOpenedSheet();

    // Enter runs through the visible boxes and the answers to the list of the right one, and
    // from there back to the first box.
    QList<QWidget *> chain;
    if (m_questionFile->isVisibleTo(this))
        chain.append(m_questionFile);
    chain.append(m_questionText);
    for (int i = 0; i < answers; ++i)
        chain.append(m_rows[static_cast<std::size_t>(i)].box);
    chain.append(m_rightAnswer);
    for (qsizetype i = 0; i < chain.size(); ++i)
        chainEnter(chain[i], chain[(i + 1) % chain.size()]);
}

void QuestionEntryScreen::fillFromOpenedSheet() {
    const SheetData *opened = openedSheet(context());
    const int question = data().ElementActual;
    // A question added to the test starts from the defaults.
    if (!opened || question < 1 || question > opened->NumPreguntes)
        return;
    // An older sheet's text may be longer than the box takes; it is kept whole.
    const auto fill = [](QLineEdit *box, const QString &text) {
        // The limit is raised before the text is set, because QLineEdit cuts a text that is too
        // long. A text of 60 characters in a box limited to 40 raises the limit to 60, and it
        // stays there for later typing.
        if (box->maxLength() < text.size())
            box->setMaxLength(static_cast<int>(text.size()));
        box->setText(text);
    };
    // A file is kept only while the question's kind is the one it was picked for.
    if (questionKind() != ContentKind::Texte && questionKind() == opened->FormatPreguntes[question])
        fill(m_questionFile, opened->FitxersPreguntes[question]);
    fill(m_questionText, opened->ContingutPreguntes[question]);

    // Answers the sheet had, while they stay of the same kind; a row added starts empty.
    const std::array<const QString *, RowCount> answers{
        &opened->ContingutRespostesA[question], &opened->ContingutRespostesB[question],
        &opened->ContingutRespostesC[question], &opened->ContingutRespostesD[question],
        &opened->ContingutRespostesE[question]};
    // The smaller count wins: going from 3 answers to 5 fills 3 rows and leaves 2 empty, and going
    // from 5 to 3 fills only the 3 that are shown.
    const int rows = std::min(askedRows(), static_cast<int>(opened->NumRespostes));
    if (answersKind() == opened->FormatRespostes[question]) {
        for (int i = 0; i < rows; ++i)
            fill(m_rows[static_cast<std::size_t>(i)].box, *answers[static_cast<std::size_t>(i)]);
    }
    // A right letter beyond the answers now asked is left for the user to choose again.
    m_rightAnswer->setCurrentIndex(m_rightAnswer->findText(opened->RespostaBona[question]));
}

Result<void> QuestionEntryScreen::checkEntries() const {
    const auto refused = [](const QString &why) { return Failure{why, FailureKind::Record, {}}; };
    if (questionKind() != ContentKind::Texte && m_questionFile->text().isEmpty())
        return refused(u"Has d'indicar el fitxer de la pregunta!!!"_s);
    for (int i = 0; i < askedRows(); ++i) {
        if (m_rows[static_cast<std::size_t>(i)].box->text().isEmpty())
            return refused(u"S'han d'escriure totes les respostes!!!"_s);
    }
    if (m_rightAnswer->currentText().isEmpty())
        return refused(u"Has de seleccionar la resposta correcta!!"_s);
    return {};
}

void QuestionEntryScreen::store() {
    SheetData &record = data();
    const int question = record.ElementActual;
    // For a text question the file box is hidden and was never filled, so an empty path replaces
    // any earlier one.
    record.FitxersPreguntes[question] = m_questionFile->text();
    record.ContingutPreguntes[question] = m_questionText->text();
    // All five, so the rows a smaller test hides overwrite what an earlier test left there.
    record.ContingutRespostesA[question] = m_rows[0].box->text();
    record.ContingutRespostesB[question] = m_rows[1].box->text();
    record.ContingutRespostesC[question] = m_rows[2].box->text();
    record.ContingutRespostesD[question] = m_rows[3].box->text();
    record.ContingutRespostesE[question] = m_rows[4].box->text();
    record.RespostaBona[question] = m_rightAnswer->currentText();
}

void QuestionEntryScreen::confirm() {
    if (const Result<void> checked = checkEntries(); !checked) {
        dialogs().showMessage(checked.error().reason);
        return;
    }
    store();

    // The work under the wait cursor, long with huge pasted paths; a question to the user never.
    if (data().ElementActual < data().NumPreguntes) {
        const BusyCursor busy;
        moveToNextItem(screens::EntrarTipusPreguntaTest);
        return;
    }

    const auto written = saveSheet(context(), data().NomFitxer, [this](const QString &name) {
        const BusyCursor busy;
        return writeTestSheet(data(), name);
    });
    // Given up: stay on the last question with everything kept, to try again.
    if (!written)
        return;
    const BusyCursor busy;
    finishSheet();
}

} // namespace fitxes
