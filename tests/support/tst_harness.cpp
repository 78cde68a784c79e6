// The test harness itself: each way a GUI test can go wrong fails that test alone, with its
// reason, at the line of the test; and typing delivers any character.

#include "ScreenHarness.h"

#include <QDir>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;
using fitxes::testing::fixturePath;
using fitxes::testing::typeInto;

namespace {

// Keeps the text of every key it is given.
class KeyRecorder final : public QWidget {
public:
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    QString typed;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        typed += event->text();
        event->accept();
    }
};

} // namespace

class HarnessTest final : public QObject {
    Q_OBJECT

private slots:
    void failure_isLocalAndNamed_data();
    void failure_isLocalAndNamed();
    void typeInto_deliversEveryCharacter();
};

void HarnessTest::failure_isLocalAndNamed_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("place");

    const QString here = u"harness_failures.cpp"_s;
    QTest::newRow("missing control")
        << u"missingControl"_s
        << u"no control NoSuchBox of type QLineEdit on screen MENU_PRINCIPAL"_s << here;
    QTest::newRow("missing control in a helper")
        << u"missingControlInHelper"_s
        << u"no control NoSuchButton of type QWidget on screen MENU_PRINCIPAL"_s << here;
    QTest::newRow("unexpected dialog")
        << u"unexpectedDialog"_s << u"dialog: unexpected pickFile"_s << u"ScriptedDialogs.cpp"_s;
    QTest::newRow("unanswered dialog")
        << u"unansweredDialog"_s << u"1 scripted answer(s) never asked for"_s
        << u"ScriptedDialogs.cpp"_s;
    QTest::newRow("screen never active")
        << u"screenNeverActive"_s << u"screen FORA never became active"_s << here;
    QTest::newRow("screen not shown")
        << u"unregisteredScreen"_s << u"screen CAP was not shown"_s << here;
    QTest::newRow("wrong fixture name")
        << u"wrongFixtureName"_s
        << u"cannot read %1: No such file or directory"_s.arg(fixturePath(u"no-such-sheet.htm"_s))
        << here;
    QTest::newRow("file never written")
        << u"fileNeverWritten"_s << u"cannot read %1/"_s.arg(QDir::tempPath()) << here;
    QTest::newRow("folder read as a file")
        << u"folderRead"_s << u"cannot read %1: "_s.arg(fixturePath(u"format"_s)) << here;
}

void HarnessTest::failure_isLocalAndNamed() {
    QFETCH(QString, function);
    QFETCH(QString, message);
    QFETCH(QString, place);

    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(FITXES_HARNESS_FAILURES), {function, u"passes"_s});
    QVERIFY2(child.waitForFinished(60000), "the failing test program did not end");
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(output));
    QVERIFY2(child.exitCode() != 0, qPrintable(output));

    const QString failure = u"FAIL!  : HarnessFailures::%1() %2"_s.arg(function, message);
    const qsizetype at = output.indexOf(failure);
    QVERIFY2(at >= 0, qPrintable(output));
    // Reported at the line that went wrong, not somewhere in the harness.
    const qsizetype loc = output.indexOf(u"Loc: ["_s, at);
    QVERIFY2(loc >= 0 && output.mid(loc, output.indexOf(u']', loc) - loc).contains(place),
             qPrintable(output));
    // Stopped there, and the next test ran and passed.
    QVERIFY2(!output.contains(u"went on after the failure"_s), qPrintable(output));
    QVERIFY2(output.contains(u"PASS   : HarnessFailures::passes()"_s), qPrintable(output));
}

void HarnessTest::typeInto_deliversEveryCharacter() {
    KeyRecorder recorder;
    recorder.show();
    QVERIFY(QTest::qWaitForWindowActive(&recorder));
    // NUL and the other controls, which QTest's own key clicks refuse, among plain and wide text.
    const QString text = u"a"_s + QChar(u'\0') + u"\u0001\u001F\u007F\u0085é\u2028😀z"_s;
    typeInto(&recorder, text);
    QCOMPARE(recorder.typed, text);

    // Tab and both line ends go in as their keys; LF as Enter, whose text is CR.
    recorder.typed.clear();
    typeInto(&recorder, u"x\ty\nz\r"_s);
    QCOMPARE(recorder.typed, u"x\ty\rz\r"_s);
}

QTEST_MAIN(HarnessTest)
#include "tst_harness.moc"
