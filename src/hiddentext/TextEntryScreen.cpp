#include "TextEntryScreen.h"

#include "BusyCursor.h"
#include "CrLfText.h"
#include "Dialogs.h"
#include "EditSession.h"
#include "HiddenTextSheetWriter.h"
#include "HiddenTextWizard.h"
#include "HiddenWordRule.h"
#include "LongWordWrapping.h"
#include "MenuScreenName.h"
#include "SheetData.h"
#include "SheetSaver.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// A line separator (U+2028) shows as a line break but is none in the sheet, and the box leaves it
// in the text; inserted as a line feed, it becomes a real line break.
QString withLineBreaks(QString text) {
    return text.replace(QChar::LineSeparator, u'\n');
}

// The text box: the line separators of a pasted or dropped text become line breaks.
class TextBox final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override {
        // Laying out a pasted text of some megabytes takes seconds.
        const BusyCursor busy;
        if (source->hasText())
            prepareWrappingFor(this, source->text());
        if (!source->hasText() || !source->text().contains(QChar::LineSeparator)) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        QMimeData plain;
        plain.setText(withLineBreaks(source->text()));
        QPlainTextEdit::insertFromMimeData(&plain);
    }
};

QPlainTextEdit *makeTextBox(QWidget *parent, TwipRect place) {
    auto *box = new TextBox(parent);
    box->setObjectName(u"Text"_s);
    box->setGeometry(place.toPixels());
    box->setFont(designFont(u"Courier New"_s, 12));
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box, so the keyboard reaches the buttons.
    box->setTabChangesFocus(true);
    wrapLongWordsAnywhere(box);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    // The selection stays visible while "Amagar" has the focus.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    box->setPalette(palette);
    return box;
}

QListWidget *makeWordList(QWidget *parent, TwipRect place) {
    auto *list = new QListWidget(parent);
    list->setObjectName(u"Llista"_s);
    list->setGeometry(place.toPixels());
    list->setFont(designFont(u"Courier New"_s, 12));
    list->setSortingEnabled(false);
    return list;
}

// Characters of a word that its row in the list shows; laying out a word of megabytes as one
// row took seconds.
constexpr qsizetype ListedCharacters = 256;
// Characters of a word that its tooltip shows: a tooltip of 1 MiB takes seconds to appear.
constexpr qsizetype TooltipCharacters = 1024;

// The start of a word and "…", never half a surrogate pair.
QString wordStart(const QString &word, qsizetype characters) {
    const qsizetype shown = word[characters - 1].isHighSurrogate() ? characters - 1 : characters;
    return word.left(shown) + u'\u2026';
}

// A hidden word's row in the list: a long word is cut, whole in its accessible description, and
// in its tooltip unless even that is too long to show.
QListWidgetItem *wordRow(const QString &word) {
    if (word.size() <= ListedCharacters)
        return new QListWidgetItem(word);
    auto *row = new QListWidgetItem(wordStart(word, ListedCharacters));
    row->setToolTip(
        word.size() <= TooltipCharacters
            ? word
            : wordStart(word, TooltipCharacters) +
                  u" (%1 caràcters)"_s.arg(
                      QLocale(QLocale::Catalan).toString(static_cast<qlonglong>(word.size()))));
    row->setData(Qt::AccessibleDescriptionRole, word);
    return row;
}

// The length of a raw selection as the box's CR LF text counts it, each break two characters.
// The rule asks only whether it is below two, so a longer one needs no count of its breaks.
qsizetype crLfLength(QStringView raw) {
    return raw.size() >= 2 ? raw.size() : raw.size() + raw.count(QChar::ParagraphSeparator);
}

bool isEnter(const QKeyEvent *key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A text as the box gives it back: every break, CR LF, a lone CR or a lone LF, becomes CR LF.
QString asBoxText(QStringView text) {
    QString crLf;
    crLf.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            crLf += u"\r\n"_s;
        } else {
            crLf += text[i];
        }
    }
    return crLf;
}

} // namespace

TextEntryScreen::TextEntryScreen(ScreenContext &context)
    : WizardScreen(context, screens::EntrarText, u"Entrar text"_s) {
    addBanner(HiddenTextBanner, u"Label1"_s, u"Label7"_s, 720, 10455, u" "_s);
    addPrompt(u"Label2"_s, u"Escriu el text:"_s, {600, 1800, 2175, 495});
    m_text = makeTextBox(this, {600, 2520, 11055, 2175});
    m_text->installEventFilter(this);
    addPrompt(u"Label3"_s, u"Selecciona les paraules que vols ocultar prement el botó Amagar:"_s,
              {1080, 5280, 9975, 495});
    addCaption(u"Label4"_s, u"Llista de paraules amagades:"_s, {5640, 6120, 3375, 375});
    m_words = makeWordList(this, {5640, 6600, 3135, 1470});
    nameByLabel(m_text, u"Label2"_s);
    m_text->setAccessibleDescription(labelText(u"Label3"_s));
    nameByLabel(m_words, u"Label4"_s);
    QPushButton *hide = addButton(u"Seleccionar"_s, u"Amagar"_s, {2640, 6960, 1575, 495},
                                  designFont(u"Times New Roman"_s, 18));
    connect(hide, &QPushButton::clicked, this, &TextEntryScreen::hideSelection);
    // A word hidden by mistake can be taken back, on a new text as on an opened one.
    QPushButton *remove = addButton(u"Treure"_s, u"Treure"_s, {2640, 7560, 1575, 495},
                                    designFont(u"Times New Roman"_s, 18));
    connect(remove, &QPushButton::clicked, this, &TextEntryScreen::removeChosenWord);
    addCancelButton(u"Command1"_s, 9840, 6960);
    QPushButton *create = addConfirmButton(9480, 7680, 2055, CreateCaption);
    connect(create, &QPushButton::clicked, this, &TextEntryScreen::createSheet);
}

void TextEntryScreen::load() {
    data().NumSalts = 0;
    data().SeguentParaula = 1;
    if (const SheetData *opened = openedSheet(context()))
        loadOpenedSheet(*opened);
}

void TextEntryScreen::loadOpenedSheet(const SheetData &opened) {
    QString plain = asBoxText(opened.Textes);
    plain.replace(u"\r\n"_s, u"\n"_s);
    m_text->setPlainText(plain);
    // The offsets follow the text into the box, where every break is CR LF; a word they then
    // miss is caught before the sheet is written.
    SheetData &sheet = data();
    const int words = std::clamp(opened.SeguentParaula - 1, 0, MaxHiddenWords);
    for (int i = 1; i <= words; ++i) {
        const qint64 offset = std::clamp<qint64>(opened.Punters[i], 0, opened.Textes.size());
        sheet.Paraules[i] = asBoxText(opened.Paraules[i]);
        sheet.Punters[i] = asBoxText(QStringView(opened.Textes).left(offset)).size();
        m_words->addItem(wordRow(sheet.Paraules[i]));
    }
    sheet.SeguentParaula = static_cast<qint16>(words + 1);
}

bool TextEntryScreen::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            // Shift+Enter would insert a line separator the sheet cannot hold; every Enter
            // gives the same line break.
            if (key->matches(QKeySequence::InsertLineSeparator)) {
                m_text->textCursor().insertBlock();
                m_text->ensureCursorVisible();
                return true;
            }
        } else if (const QString text = key->text(); text.contains(QChar::LineSeparator)) {
            // A line separator typed, as some input methods send it, is a line break too.
            m_text->insertPlainText(withLineBreaks(text));
            m_text->ensureCursorVisible();
            return true;
        }
    }
    if (watched == m_text && event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (input->commitString().contains(QChar::LineSeparator)) {
            QInputMethodEvent broken(input->preeditString(), input->attributes());
            broken.setCommitString(withLineBreaks(input->commitString()), input->replacementStart(),
                                   input->replacementLength());
            QCoreApplication::sendEvent(m_text, &broken);
            return true;
        }
    }
    return WizardScreen::eventFilter(watched, event);
}

void TextEntryScreen::hideSelection() {
    const QTextCursor cursor = m_text->textCursor();
    // Read once and checked in one pass, each line break one character: its CR LF holds no blank
    // and no special letter, and counts twice only in the length.
    const QString raw = rawSelection(cursor);
    const SelectionPart part = withoutOuterBlanks(raw);
    const QString selected = raw.mid(part.start, part.length);
    const HiddenWordVerdict verdict = checkHiddenWord(selected, crLfLength(selected));
    if (verdict != HiddenWordVerdict::Accepted) {
        dialogs().showMessage(hiddenWordMessage(verdict));
        return;
    }
    SheetData &sheet = data();
    if (sheet.SeguentParaula > MaxHiddenWords) {
        dialogs().showMessage(u"No es poden amagar més de %1 paraules!!!"_s.arg(MaxHiddenWords));
        return;
    }
    const QString word = crLfFromRaw(selected);
    m_words->addItem(wordRow(word));
    sheet.Paraules[sheet.SeguentParaula] = word;
    sheet.Punters[sheet.SeguentParaula] =
        crLfOffset(*m_text->document(), cursor.selectionStart() + static_cast<int>(part.start));
    ++sheet.SeguentParaula;
}

void TextEntryScreen::removeChosenWord() {
    const int row = m_words->currentRow();
    SheetData &sheet = data();
    if (row < 0 || row + 1 >= sheet.SeguentParaula) {
        dialogs().showMessage(u"Selecciona a la llista la paraula que vols treure!!"_s);
        return;
    }
    for (int slot = row + 1; slot + 1 < sheet.SeguentParaula; ++slot) {
        sheet.Paraules[slot] = sheet.Paraules[slot + 1];
        sheet.Punters[slot] = sheet.Punters[slot + 1];
    }
    --sheet.SeguentParaula;
    delete m_words->takeItem(row);
}

bool TextEntryScreen::dropMovedWords(const QString &text) {
    SheetData &sheet = data();
    QStringList dropped;
    int kept = 0;
    for (int slot = 1; slot < sheet.SeguentParaula; ++slot) {
        const QString word = sheet.Paraules[slot];
        const qint64 offset = sheet.Punters[slot];
        if (offset < 0 || QStringView(text).mid(offset, word.size()) != word) {
            dropped.append(u"«"_s + word + u"»"_s);
            continue;
        }
        ++kept;
        sheet.Paraules[kept] = word;
        sheet.Punters[kept] = offset;
    }
    if (dropped.isEmpty())
        return false;
    sheet.SeguentParaula = static_cast<qint16>(kept + 1);
    m_words->clear();
    for (int slot = 1; slot <= kept; ++slot)
        m_words->addItem(wordRow(sheet.Paraules[slot]));
    dialogs().showMessage(u"El text ha canviat i aquestes paraules ja no hi són on es van "
                          u"amagar; s'han tret de la llista:\n"_s +
                          dropped.join(u'\n') +
                          u"\nAmaga-les de nou si cal, i torna a prémer «Crear Fitxa»."_s);
    return true;
}

void TextEntryScreen::createSheet() {
    SheetData &sheet = data();
    {
        // Each stretch of work under the wait cursor; a question to the user never is.
        const BusyCursor busy;
        const QTextDocument &document = *m_text->document();
        sheet.Textes = crLfText(document);
        // Counted from the text, never from keys: pasted breaks count, deleted ones do not.
        sheet.NumSalts = document.blockCount() - 1;
    }
    // Never a word at a wrong offset in a changed sheet: the user sees which went, and
    // confirms again.
    if (openedSheet(context()) && dropMovedWords(sheet.Textes))
        return;
    if (sheet.SeguentParaula == 1) {
        dialogs().showMessage(u"Com a mínim has d'amagar una paraula!!!"_s);
        return;
    }
    const std::optional<QString> written =
        saveSheet(context(), sheet.NomFitxer, [this](const QString &name) {
            const BusyCursor busy;
            return writeHiddenTextSheet(data(), name);
        });
    if (!written)
        return;
    const BusyCursor busy;
    finishSheet();
}

} // namespace fitxes
