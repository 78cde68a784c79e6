// Not a test of its own: each function here goes wrong through the harness in one way, and
// tst_harness runs them one by one to see that each fails alone, loudly and at its own line.

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"

#include <QLineEdit>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Says on the output that a test went on after the step that should have stopped it.
void wentOn(const char *where) {
    qInfo("went on after the failure: %s", where);
}

void clickMissingControl(ScreenHarness &harness) {
    FITXES_STEP(harness.click(u"NoSuchButton"_s));
    wentOn("helper");
}

// A screen that is shown but never reaches the screen, so never becomes active.
class OffScreen final : public Screen {
public:
    explicit OffScreen(ScreenContext &context)
        : Screen(context, u"FORA"_s, u"Fora"_s) {
        setAttribute(Qt::WA_DontShowOnScreen);
    }
};

} // namespace

class HarnessFailures final : public QObject {
    Q_OBJECT

private slots:
    void missingControl() {
        ScreenHarness harness;
        FITXES_STEP(harness.show(screens::MenuPrincipal));
        QCOMPARE(harness.control<QLineEdit>(u"NoSuchBox"_s)->text(), QString());
        FITXES_STEP(harness.click(u"Command1"_s));
        wentOn("test");
    }

    void missingControlInHelper() {
        ScreenHarness harness;
        FITXES_STEP(harness.show(screens::MenuPrincipal));
        FITXES_STEP(clickMissingControl(harness));
        wentOn("test");
    }

    void unexpectedDialog() {
        ScreenHarness harness;
        FITXES_STEP(harness.show(screens::EntrarGeneralRelacions));
        // The sound picker asks for a file, and no answer is queued.
        FITXES_STEP(harness.click(u"boto1"_s));
        wentOn("test");
    }

    void unansweredDialog() {
        ScreenHarness harness;
        harness.dialogs.answerYesNo(true);
        FITXES_STEP(harness.show(screens::MenuPrincipal));
    }

    void screenNeverActive() {
        ScreenHarness harness;
        harness.navigator.registerScreen(
            u"FORA"_s, [&] { return std::make_unique<OffScreen>(harness.context); });
        FITXES_STEP(harness.show(u"FORA"_s));
        wentOn("test");
    }

    void unregisteredScreen() {
        ScreenHarness harness;
        FITXES_STEP(harness.show(u"CAP"_s));
        wentOn("test");
    }

    // A writer that wrote nothing, held to a fixture by a wrong name: the read fails the test,
    // though no bytes equal no bytes.
    void wrongFixtureName() {
        const QByteArray written;
        QCOMPARE(written, fixtureBytes(u"no-such-sheet.htm"_s));
    }

    void fileNeverWritten() {
        ScreenHarness harness;
        QCOMPARE(harness.fileBytes(u"never-written.html"_s), QByteArray());
    }

    void folderRead() { QCOMPARE(readBytes(fixturePath(u"format"_s)), QByteArray()); }

    // Runs after a failing one, to show that the program went on.
    void passes() {
        ScreenHarness harness;
        FITXES_STEP(harness.show(screens::MenuPrincipal));
        FITXES_STEP(harness.click(u"Command1"_s));
        QCOMPARE(harness.current(), screens::EntrarGeneralRelacions);
    }
};

QTEST_MAIN(HarnessFailures)
#include "harness_failures.moc"
