// What a screen reader hears: every focusable control of every screen, in each state that
// shows other controls, has a name that says what it is, and no two share one. And what every
// teacher reads there keeps none of the misspellings the captions once had.

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"
#include "ScreenStates.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

namespace {

// The picker rows carry a kind as this int, and filePickers_sayWhatTheyPick casts it straight back
// to ContentKind, so the code and the enumerator's value have to stay the same number.
int code(ContentKind kind) {
    return kindCode(kind);
}

// The names of the groups between the control and its screen, outermost first.
QString groupPath(QAccessibleInterface *control, const QObject *screen) {
    // Climbs from the control's parent and prepends, so the outermost group ends up first and the
    // path closes with a separator: a control in group B inside group A gets "A / B / ", ready for
    // its own name. The walk stops at the screen, or at the top of the tree if the screen is not
    // met. A group without a name still adds its separator.
    QString path;
    for (QAccessibleInterface *group = control->parent(); group && group->object() != screen;
         group = group->parent())
        path.prepend(group->text(QAccessible::Name) + u" / "_s);
    return path;
}

// One letter is enough, so "C" passes, while "...", "12" and an empty name fail; any_of over
// nothing is false.
bool saysSomething(const QString &name) {
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); });
}

// One line per fault: a focusable control without a spoken name, or with the name of another.
QStringList nameFaults(Screen *screen) {
    QStringList faults;
    QHash<QString, QString> owners;
    const auto widgets = screen->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // isVisibleTo asks whether the widget would show once the screen does, so controls hidden
        // in this state drop out without the test depending on the window being on display. A
        // disabled control cannot take the focus and is passed over too.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(screen) ||
            !widget->isEnabled())
            continue;
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(widget);
        if (!control) {
            faults << u"%1: no accessible interface"_s.arg(widget->objectName());
            continue;
        }
        const QString name = control->text(QAccessible::Name).trimmed();
        // A nameless control is reported here and kept out of owners; otherwise two of them in one
        // group could also be reported as sharing a name.
        if (!saysSomething(name)) {
            faults << u"%1: named \"%2\""_s.arg(widget->objectName(), name);
            continue;
        }
        // Names are compared together with their groups: "Obre" under group A and "Obre" under
        // group B differ, two in the same group clash. The first control stays the owner, so a
        // third one with that path is reported against the first.
        const QString spoken = groupPath(control, screen) + name;
        if (owners.contains(spoken))
            faults << u"%1: named \"%2\" as %3 is"_s.arg(widget->objectName(), spoken,
                                                         owners.value(spoken));
        else
            owners.insert(spoken, widget->objectName());
    }
    return faults;
}

// Misspellings and slips the captions once carried; "Texte" stays a control and file name, never
// a word.
const QList<QRegularExpression> Misspellings{
    QRegularExpression(u"resporta"_s),
    QRegularExpression(u"resposta correcte"_s),
    QRegularExpression(u"sel·lecc"_s, QRegularExpression::CaseInsensitiveOption),
    QRegularExpression(u"l'imatge"_s),
    QRegularExpression(u"\\btexte\\b"_s, QRegularExpression::CaseInsensitiveOption),
    QRegularExpression(u"\\bCancelar\\b"_s),
    // Catalan punctuation: no blank before these, no double blank, no ordinal sign.
    QRegularExpression(u" [:?!;]"_s),
    QRegularExpression(u"\\S  +\\S"_s),
    QRegularExpression(u"[ªº]"_s),
    QRegularExpression(u",\\.\\.\\."_s),
    QRegularExpression(u"\\bMENU\\b"_s),
    QRegularExpression(u"guardar"_s, QRegularExpression::CaseInsensitiveOption),
    QRegularExpression(u"\\bText Ocult\\b"_s),
    QRegularExpression(u"\\S.*(?<!Crear )\\bFitxa\\b"_s),
    // Calques of "enter" for typing.
    QRegularExpression(u"\\b[Ee]ntra\\b|\\bentrar el\\b"_s),
    QRegularExpression(u"és (In)?[Cc]orrecte"_s),
};

// The texts shown on the screen and those spoken for its controls.
QStringList readTexts(Screen *screen) {
    // Takes the title first, then what visible labels, buttons and group boxes display. The
    // contents of edit boxes are left out, so what a state puts into them is not checked as a
    // caption.
    QStringList texts{screen->windowTitle()};
    const auto widgets = screen->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(screen))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(widget))
            texts << frame->title();
        // These are the properties set on the widget itself. A name that Qt derives elsewhere,
        // such as from a buddy label, is not in them, but that label's text is gathered in its own
        // turn if it is visible.
        texts << widget->accessibleName() << widget->accessibleDescription();
    }
    return texts;
}

} // namespace

// The tests share no fixture: each one builds its own ScreenHarness, so rows may run alone or in
// another order. A slot ending in _data supplies the rows for the slot of the same name without
// that ending.
class Accessibility final : public QObject {
    Q_OBJECT

private slots:
    void everyFocusableControl_hasItsOwnName_data();
    void everyFocusableControl_hasItsOwnName();
    void shownTexts_keepNoOldMisspelling_data();
    void shownTexts_keepNoOldMisspelling();
    void textBoxes_areNamedByTheirPrompts_data();
    void textBoxes_areNamedByTheirPrompts();
    void filePickers_sayWhatTheyPick_data();
    void filePickers_sayWhatTheyPick();
};

void Accessibility::everyFocusableControl_hasItsOwnName_data() {
    QTest::addColumn<int>("state");
    // A row holds just an index, and the test calls screenStates() again to fetch the entry, so
    // that list has to come out in the same order on both calls.
    const QList<ScreenState> states = screenStates();
    for (qsizetype i = 0; i < states.size(); ++i)
        QTest::newRow(qPrintable(states[i].row)) << static_cast<int>(i);
}

void Accessibility::everyFocusableControl_hasItsOwnName() {
    QFETCH(int, state);
    const ScreenState shown = screenStates().at(state);
    ScreenHarness harness;
    shown.prepare(harness);
    Screen *screen = harness.show(shown.screen);
    QVERIFY2(screen, qPrintable(shown.screen));
    const QStringList faults = nameFaults(screen);
    QVERIFY2(faults.isEmpty(), qPrintable(shown.screen + u": "_s + faults.join(u"; "_s)));
}

void Accessibility::shownTexts_keepNoOldMisspelling_data() {
    everyFocusableControl_hasItsOwnName_data();
}

void Accessibility::shownTexts_keepNoOldMisspelling() {
    QFETCH(int, state);
    const ScreenState shown = screenStates().at(state);
    ScreenHarness harness;
    shown.prepare(harness);
    Screen *screen = harness.show(shown.screen);
    QVERIFY2(screen, qPrintable(shown.screen));
    QStringList faults;
    // Both loops run to the end, so a text that matches two patterns is listed twice, and a
    // failure shows the text but not which pattern matched.
    for (const QString &text : readTexts(screen)) {
        for (const QRegularExpression &misspelling : Misspellings) {
            if (text.contains(misspelling))
                faults << text;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(shown.screen + u": "_s + faults.join(u"; "_s)));
}

void Accessibility::textBoxes_areNamedByTheirPrompts_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("title") << screens::EntrarGeneralTest << u"Text2"_s << u"Títol de la fitxa:"_s;
    QTest::newRow("first sound") << screens::EntrarGeneralTest << u"Text3"_s
                                 << u"So quan encertes la resposta:"_s;
    QTest::newRow("file name") << screens::EntrarGeneralText << u"Text1"_s
                               << u"Fitxer on es desarà la fitxa:"_s;
    QTest::newRow("pair count") << screens::ElegirTipusRelacions << u"NBotons"_s
                                << u"Quantes parelles vols a la fitxa?"_s;
    QTest::newRow("question counter") << screens::ElegirTipusTest << u"NPreguntes"_s
                                      << u"De quantes preguntes vols que consti el test?"_s;
    QTest::newRow("answer count")
        << screens::ElegirTipusTest << u"NRespostes"_s
        << u"Quantes respostes possibles vols que tingui cada pregunta?"_s;
    QTest::newRow("text") << screens::EntrarText << u"Text"_s << u"Escriu el text:"_s;
    QTest::newRow("hidden words") << screens::EntrarText << u"Llista"_s
                                  << u"Llista de paraules amagades:"_s;
}

void Accessibility::textBoxes_areNamedByTheirPrompts() {
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(QString, name);
    ScreenHarness harness;
    QVERIFY(harness.show(screen));
    // Reads the name through the accessibility interface, as a screen reader would. Qt may take it
    // from the box's accessible name or from a label set as its buddy, and the test accepts
    // either.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(harness.control(control));
    QVERIFY(box);
    QCOMPARE(box->text(QAccessible::Name), name);
}

void Accessibility::filePickers_sayWhatTheyPick_data() {
    QTest::addColumn<QString>("screen");
    // On the data screens the expected name depends on the kind of content, picture or sound, as
    // well as on the control, so a row carries the kind for the setup.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("general data, right answer")
        << screens::EntrarGeneralTest << code(ContentKind::So) << u"boto1"_s
        << u"Selecciona el fitxer del so quan encertes la resposta"_s;
    QTest::newRow("general data, end of the text")
        << screens::EntrarGeneralText << code(ContentKind::So) << u"boto3"_s
        << u"Selecciona el fitxer del so quan corregeixes la fitxa i és correcta"_s;
    QTest::newRow("left picture") << screens::EntrarDadesRelacions << code(ContentKind::Imatge)
                                  << u"boto1"_s
                                  << u"Selecciona el fitxer de la imatge de l'esquerra"_s;
    QTest::newRow("right sound") << screens::EntrarDadesRelacions << code(ContentKind::So)
                                 << u"boto2"_s << u"Selecciona el fitxer del so de la dreta"_s;
    QTest::newRow("question sound")
        << screens::EntrarDadesTest << code(ContentKind::So) << u"BotoPregunta"_s
        << u"Selecciona el fitxer del so de la pregunta"_s;
    QTest::newRow("answer image") << screens::EntrarDadesTest << code(ContentKind::Imatge)
                                  << u"botoC"_s
                                  << u"Selecciona el fitxer de la imatge de la resposta C"_s;
}

void Accessibility::filePickers_sayWhatTheyPick() {
    QFETCH(QString, screen);
    QFETCH(int, kind);
    const auto shownKind = static_cast<ContentKind>(kind);
    QFETCH(QString, control);
    QFETCH(QString, name);
    ScreenHarness harness;
    // Pair and question are both prepared with one kind on either side, whichever screen the row
    // opens, so the row need not say which of the two it uses. This has to come before show, so
    // that the screen comes up with the data already in place.
    preparePair(harness.data, shownKind, shownKind);
    prepareQuestion(harness.data, 3, shownKind, shownKind);
    QVERIFY(harness.show(screen));
    QAccessibleInterface *picker = QAccessible::queryAccessibleInterface(harness.control(control));
    QVERIFY(picker);
    QCOMPARE(picker->text(QAccessible::Name), name);
}

} // namespace fitxes::testing

QTEST_MAIN(fitxes::testing::Accessibility)
#include "tst_accessibility.moc"
