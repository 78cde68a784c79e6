// Saving a sheet from a wizard: a failed write is reported and another name asked for.

#include "ScriptedDialogs.h"
#include "SheetData.h"
#include "SheetSaver.h"
#include "TestSheetWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Runs saveSheet() against scripted dialogs and checks three things: the name it returns, the
// names handed to the writer and the dialogs it opened. Each test queues its answers first, makes
// one call, then reads the log. The path followed is a question when the name belongs to an
// existing file, then the write, then on failure a message and a prompt for another name, which
// goes round again. It ends with the name written, or with nullopt once the prompt is cancelled or
// emptied. Most tests use a recording writer, while two use writeTestSheet() on real paths.
const QString Prompt = u"Quin nom vols donar al fitxer de la fitxa?"_s;
const QString PromptTitle = u"DEMANAR NOM"_s;

// A writer that fails for the names given, with a reason of its own, and records every try.
struct FakeWriter {
    // Names are matched as exact strings, so another spelling of the same path would succeed.
    QStringList failing;
    QStringList tried;

    // The returned function captures this, so the FakeWriter has to outlive the saveSheet() call
    // that uses it, and its tries land in this object's list.
    SheetWriter writer() {
        return [this](const QString &name) -> Result<void> {
            // Recorded before the outcome is decided, so failed tries are in the list too, in
            // order.
            tried.append(name);
            if (failing.contains(name))
                return Failure{u"Permission denied"_s, FailureKind::File, name};
            return {};
        };
    }
};

// The whole message expected for a short name. The reason at its end has to match the one
// FakeWriter gives: "a.html" yields "No s'ha pogut desar la fitxa al fitxer a.html: Permission
// denied".
QString failureMessage(const QString &name) {
    return u"No s'ha pogut desar la fitxa al fitxer "_s + name + u": Permission denied"_s;
}

} // namespace

class SheetSaverTest final : public QObject {
    Q_OBJECT

private slots:
    void written_asksNothing();
    void failedThenNewName_triesItAndTellsTheNameWritten();
    void failingTwice_asksWithTheNameThatFailedLast();
    void failedThenCancelledOrEmptied_writesNothing_data();
    void failedThenCancelledOrEmptied_writesNothing();
    void realWriter_badFolderThenGoodName_writesOnlyTheGoodOne();
    void hugeFailedName_shownByItsEndsButOfferedWhole();
    void existingFile_replacedOnlyOnYes_data();
    void existingFile_replacedOnlyOnYes();
    void relativeName_resolvedInTheFolderGiven();
    void noFileNamed_refusedWithItsReasonWithoutAskingToReplace_data();
    void noFileNamed_refusedWithItsReasonWithoutAskingToReplace();
};

void SheetSaverTest::written_asksNothing() {
    ScriptedDialogs dialogs;
    FakeWriter fake;
    QCOMPARE(saveSheet(dialogs, u"Test1.html"_s, fake.writer()), u"Test1.html"_s);
    QCOMPARE(fake.tried, QStringList{u"Test1.html"_s});
    QVERIFY(dialogs.calls().isEmpty());
}

void SheetSaverTest::failedThenNewName_triesItAndTellsTheNameWritten() {
    ScriptedDialogs dialogs;
    dialogs.answerText(u"altre.html"_s);
    // The first braces fill failing and the second leave tried empty.
    FakeWriter fake{{u"/no/hi/es/Test1.html"_s}, {}};

    const std::optional<QString> written =
        saveSheet(dialogs, u"/no/hi/es/Test1.html"_s, fake.writer());

    QCOMPARE(written, std::optional<QString>(u"altre.html"_s));
    QCOMPARE(fake.tried, (QStringList{u"/no/hi/es/Test1.html"_s, u"altre.html"_s}));
    // Exactly one message and one prompt: the second name succeeds, so nothing is shown after it.
    QCOMPARE(dialogs.calls().size(), 2);
    QCOMPARE(dialogs.calls()[0].kind, ScriptedDialogs::Call::Kind::Message);
    QCOMPARE(dialogs.calls()[0].text, failureMessage(u"/no/hi/es/Test1.html"_s));
    QCOMPARE(dialogs.calls()[1].kind, ScriptedDialogs::Call::Kind::Text);
    QCOMPARE(dialogs.calls()[1].text, Prompt);
    QCOMPARE(dialogs.calls()[1].title, PromptTitle);
    QCOMPARE(dialogs.calls()[1].defaultText, u"/no/hi/es/Test1.html"_s);
    QVERIFY(dialogs.errors().isEmpty());
}

// Both a.html and b.html fail, so the prompt opens twice and only c.html is written. The second
// prompt has to start from b.html, the latest failure, rather than from the name first passed in.
void SheetSaverTest::failingTwice_asksWithTheNameThatFailedLast() {
    ScriptedDialogs dialogs;
    dialogs.answerText(u"b.html"_s);
    dialogs.answerText(u"c.html"_s);
    FakeWriter fake{{u"a.html"_s, u"b.html"_s}, {}};

    QCOMPARE(saveSheet(dialogs, u"a.html"_s, fake.writer()), u"c.html"_s);

    QCOMPARE(fake.tried, (QStringList{u"a.html"_s, u"b.html"_s, u"c.html"_s}));
    QCOMPARE(dialogs.messages(),
             (QStringList{failureMessage(u"a.html"_s), failureMessage(u"b.html"_s)}));
    // The log runs message for a.html, prompt, message for b.html, prompt, so index 3 is the
    // second prompt.
    QCOMPARE(dialogs.calls()[3].defaultText, u"b.html"_s);
}

void SheetSaverTest::failedThenCancelledOrEmptied_writesNothing_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("prompt cancelled") << true;
    QTest::newRow("name emptied") << false;
}

// Both ways of giving up must end alike: nullopt, one try and one message, with no second attempt
// at the failed name.
void SheetSaverTest::failedThenCancelledOrEmptied_writesNothing() {
    QFETCH(bool, cancelled);
    ScriptedDialogs dialogs;
    if (cancelled)
        dialogs.cancelText();
    else
        dialogs.answerText(u""_s);
    FakeWriter fake{{u"Relacio1.html"_s}, {}};

    QCOMPARE(saveSheet(dialogs, u"Relacio1.html"_s, fake.writer()), std::nullopt);

    QCOMPARE(fake.tried, QStringList{u"Relacio1.html"_s});
    QCOMPARE(dialogs.messages(), QStringList{failureMessage(u"Relacio1.html"_s)});
    QVERIFY(dialogs.allAnswered());
}

void SheetSaverTest::realWriter_badFolderThenGoodName_writesOnlyTheGoodOne() {
    QTemporaryDir folder;
    // The subfolder is not created, so the real writer cannot create a file inside it.
    const QString missing = folder.filePath(u"no-hi-es/Test1.html"_s);
    const QString good = folder.filePath(u"Test1.html"_s);
    SheetData data;
    data.TitolFitxa = u"Prova"_s;
    data.NumPreguntes = 1;
    data.NumRespostes = 3;
    // Questions are numbered from 1, so with NumPreguntes at 1 only slot 1 needs its formats.
    data.FormatPreguntes[1] = data.FormatRespostes[1] = ContentKind::Texte;
    ScriptedDialogs dialogs;
    dialogs.answerText(good);

    // The lambda holds data by reference, which is enough because saveSheet() calls it before
    // returning.
    const auto written = saveSheet(
        dialogs, missing, [&data](const QString &name) { return writeTestSheet(data, name); });

    QCOMPARE(written, std::optional<QString>(good));
    QVERIFY(QFile::exists(good));
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().constFirst().startsWith(
        u"No s'ha pogut desar la fitxa al fitxer "_s + missing + u": "_s));
    // The system's reason follows the name.
    QVERIFY(dialogs.messages().constFirst().size() >
            (u"No s'ha pogut desar la fitxa al fitxer "_s + missing + u": "_s).size());
}

// The name is 5 + 1,000,000 + 10 characters long. The message must shorten it in the middle,
// keeping "inici" and "final.html", while the prompt must still offer all 1,000,015 characters so
// that the user edits the real name.
void SheetSaverTest::hugeFailedName_shownByItsEndsButOfferedWhole() {
    // A pasted name of a million characters must not hold the message box for seconds.
    const QString name = u"inici"_s + QString(1'000'000, u'x') + u"final.html"_s;
    ScriptedDialogs dialogs;
    dialogs.cancelText();
    FakeWriter fake{{name}, {}};

    QCOMPARE(saveSheet(dialogs, name, fake.writer()), std::nullopt);

    // value(0) gives a null string if no message was shown, so the checks below fail instead of
    // reading past the end of the list.
    const QString message = dialogs.messages().value(0);
    QVERIFY(message.size() < 1000);
    QVERIFY(message.startsWith(u"No s'ha pogut desar la fitxa al fitxer inici"_s));
    QVERIFY(message.endsWith(u"final.html: Permission denied"_s));
    QCOMPARE(dialogs.calls().last().defaultText, name);
}

void SheetSaverTest::existingFile_replacedOnlyOnYes_data() {
    QTest::addColumn<QString>("name");         // in a folder holding "a.html" and "carpeta/"
    QTest::addColumn<QString>("editedFile");   // the opened sheet's own name, if any
    QTest::addColumn<QList<bool>>("yesNo");    // the answers to the question, in turn
    QTest::addColumn<QStringList>("newNames"); // the name prompt's answers; a null text cancels
    QTest::addColumn<QString>("written");      // empty when nothing is
    QTest::addColumn<int>("questions");

    QTest::newRow("new file, no question")
        << u"b.html"_s << QString() << QList<bool>{} << QStringList{} << u"b.html"_s << 0;
    QTest::newRow("existing, Yes")
        << u"a.html"_s << QString() << QList<bool>{true} << QStringList{} << u"a.html"_s << 1;
    QTest::newRow("existing, No, prompt cancelled")
        << u"a.html"_s << QString() << QList<bool>{false} << QStringList{QString()} << QString()
        << 1;
    QTest::newRow("existing, No, name emptied")
        << u"a.html"_s << QString() << QList<bool>{false} << QStringList{u""_s} << QString() << 1;
    QTest::newRow("existing, No, a free name") << u"a.html"_s << QString() << QList<bool>{false}
                                               << QStringList{u"c.html"_s} << u"c.html"_s << 1;
    // A refusal is not remembered: No leads to the prompt, the same name brings the question
    // again, and Yes then writes it, which makes two questions.
    QTest::newRow("existing, No, the same name again, Yes")
        << u"a.html"_s << QString() << QList<bool>{false, true} << QStringList{u"a.html"_s}
        << u"a.html"_s << 2;
    QTest::newRow("the edited sheet's own name")
        << u"a.html"_s << u"a.html"_s << QList<bool>{} << QStringList{} << u"a.html"_s << 0;
    // The sheet's own file is recognised by where the path leads, not by its spelling, and the
    // name comes back as it was given.
    QTest::newRow("the edited sheet, spelt otherwise")
        << u"./carpeta/../a.html"_s << u"a.html"_s << QList<bool>{} << QStringList{}
        << u"./carpeta/../a.html"_s << 0;
    // Only the edited sheet's own file is exempt from the question. Here that is b.html, so saving
    // onto a.html still asks.
    QTest::newRow("edited sheet renamed onto another file")
        << u"a.html"_s << u"b.html"_s << QList<bool>{false} << QStringList{QString()} << QString()
        << 1;
    // A folder is the writer's to refuse, with its reason.
    QTest::newRow("a folder") << u"carpeta"_s << QString() << QList<bool>{}
                              << QStringList{QString()} << QString() << 0;
}

void SheetSaverTest::existingFile_replacedOnlyOnYes() {
    QFETCH(QString, name);
    QFETCH(QString, editedFile);
    QFETCH(QList<bool>, yesNo);
    QFETCH(QStringList, newNames);
    QFETCH(QString, written);
    QFETCH(int, questions);
    QTemporaryDir folder;
    // The rows use relative names, so the process's current folder is moved to the temporary one
    // and has to be put back.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    QFile earlier(u"a.html"_s);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("abans");
    earlier.close();
    QVERIFY(QDir().mkdir(u"carpeta"_s));

    ScriptedDialogs dialogs;
    // Each question is followed by its name prompt.
    for (qsizetype i = 0; i < std::max(yesNo.size(), newNames.size()); ++i) {
        // The two lists are interleaved by index: {false, true} with {"a.html"} queues No, then
        // "a.html", then Yes.
        if (i < yesNo.size())
            dialogs.answerYesNo(yesNo[i]);
        // A null entry stands for cancelling the prompt, while an empty but non-null one is typed
        // in as an answer.
        if (i < newNames.size() && newNames[i].isNull())
            dialogs.cancelText();
        else if (i < newNames.size())
            dialogs.answerText(newNames[i]);
    }
    QStringList tried;
    const auto result =
        saveSheet(dialogs, name,
                  [&tried](const QString &fileName) -> Result<void> {
                      tried.append(fileName);
                      // Only folders fail here, and a successful try writes nothing to disk, so
                      // a.html keeps existing for a repeated question.
                      if (QFileInfo(fileName).isDir())
                          return Failure{u"Is a directory"_s, FailureKind::File, fileName};
                      return {};
                  },
                  {editedFile, {}});
    // Put back ahead of the checks below, since a failing QCOMPARE or QVERIFY returns from the
    // function at once.
    QVERIFY(QDir::setCurrent(previous));

    // Rows with nothing written hold a null string, so nullopt is turned into one to compare the
    // two.
    QCOMPARE(result.value_or(QString()), written);
    // Only a name the user agreed to, or the folder that fails, is ever handed to the writer.
    if (!written.isEmpty())
        QCOMPARE(tried.constLast(), written);
    else if (name != u"carpeta"_s)
        QVERIFY(tried.isEmpty());
    int asked = 0;
    for (const ScriptedDialogs::Call &call : dialogs.calls()) {
        if (call.kind != ScriptedDialogs::Call::Kind::YesNo)
            continue;
        ++asked;
        QVERIFY(call.text.startsWith(u"Ja existeix el fitxer «"_s));
        QVERIFY(call.text.endsWith(u"». Vols substituir-lo?"_s));
    }
    QCOMPARE(asked, questions);
    // After No, the prompt offers the name refused.
    for (const ScriptedDialogs::Call &call : dialogs.calls()) {
        if (call.kind == ScriptedDialogs::Call::Kind::Text) {
            QCOMPARE(call.title, PromptTitle);
            QCOMPARE(call.defaultText, name);
            // Only the first prompt has to offer the starting name; a later one would offer
            // whichever name was turned down last.
            break;
        }
    }
    QVERIFY(dialogs.allAnswered());
    QVERIFY(dialogs.errors().isEmpty());
}

void SheetSaverTest::relativeName_resolvedInTheFolderGiven() {
    QTemporaryDir folder;
    // Has to exist in the given folder and not in the current one, so the question is asked only
    // if the relative name is resolved there.
    QFile earlier(folder.filePath(u"Relacio2.htm"_s));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    ScriptedDialogs dialogs;
    dialogs.answerYesNo(false);
    dialogs.answerText(u"Relacio3.htm"_s);
    FakeWriter fake;
    const auto written =
        saveSheet(dialogs, u"Relacio2.htm"_s, fake.writer(), {QString(), folder.path()});
    // The question is about the file beside the first sheet, and the name offered stays short.
    QCOMPARE(dialogs.calls().at(0).kind, ScriptedDialogs::Call::Kind::YesNo);
    QCOMPARE(dialogs.calls().at(1).defaultText, u"Relacio2.htm"_s);
    // The short answer "Relacio3.htm" is joined to the folder before the write, and the full path
    // is also what saveSheet() returns.
    QCOMPARE(fake.tried, QStringList{folder.filePath(u"Relacio3.htm"_s)});
    QCOMPARE(written, std::optional<QString>(folder.filePath(u"Relacio3.htm"_s)));
    // An absolute name is kept as it is.
    QCOMPARE(sheetPath(u"/tmp/x.htm"_s, folder.path()), u"/tmp/x.htm"_s);
    // With no folder given, a relative name is left relative.
    QCOMPARE(sheetPath(u"x.htm"_s), u"x.htm"_s);
}

void SheetSaverTest::noFileNamed_refusedWithItsReasonWithoutAskingToReplace_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << u"fifo"_s << u"És una canonada (FIFO), no un fitxer normal"_s;
    QTest::newRow("socket") << u"socket"_s << u"És un sòcol, no un fitxer normal"_s;
    QTest::newRow("device, through a link")
        << u"device"_s << u"És un dispositiu, no un fitxer normal"_s;
}

// Puts something other than a regular file at the path, then saves there with the real writer. The
// refusal has to come with its own reason, without the replace question, and must leave the entry
// in place.
void SheetSaverTest::noFileNamed_refusedWithItsReasonWithoutAskingToReplace() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Test1.html"_s);
    // The POSIX calls below need the path as bytes in the file system's encoding.
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"fifo"_s) {
        // A plain open of a FIFO for writing blocks until a reader appears, so this row would hang
        // if the writer simply opened the path.
        QVERIFY2(::mkfifo(name.constData(), 0666) == 0, "mkfifo");
    } else if (kind == u"socket"_s) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed-size array. Strictly less leaves at least one byte of the zeroed
        // address after the name as its terminator.
        QVERIFY(static_cast<size_t>(name.size()) < sizeof address.sun_path);
        std::copy(name.begin(), name.end(), address.sun_path);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY2(socket >= 0, "socket");
        // Binding creates the entry on disk, and it stays there after the descriptor is closed.
        // The result is kept so that the descriptor is closed before a failed check can return.
        const bool bound =
            ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::close(socket);
        QVERIFY2(bound, "bind");
    } else {
        // QFile::link makes a symbolic link, so the path itself is a link while what it leads to
        // is a device.
        QVERIFY(QFile::link(u"/dev/null"_s, path));
    }
    SheetData data;
    data.TitolFitxa = u"Prova"_s;
    data.NumPreguntes = 1;
    data.NumRespostes = 3;
    data.FormatPreguntes[1] = data.FormatRespostes[1] = ContentKind::Texte;
    ScriptedDialogs dialogs;
    // The refusal leads to the name prompt, and cancelling it ends the save with nothing written.
    dialogs.cancelText();

    const auto written = saveSheet(
        dialogs, path, [&data](const QString &file) { return writeTestSheet(data, file); });

    QVERIFY(!written);
    // No question whether to replace it: the reason, then another name asked for.
    QCOMPARE(dialogs.calls().size(), 2);
    QCOMPARE(dialogs.calls()[0].kind, ScriptedDialogs::Call::Kind::Message);
    QVERIFY2(dialogs.calls()[0].text.startsWith(u"No s'ha pogut desar la fitxa al fitxer "_s +
                                                path + u": "_s),
             qPrintable(dialogs.calls()[0].text));
    QVERIFY2(dialogs.calls()[0].text.contains(reason), qPrintable(dialogs.calls()[0].text));
    QCOMPARE(dialogs.calls()[1].kind, ScriptedDialogs::Call::Kind::Text);
    QVERIFY(dialogs.errors().isEmpty());
    // It is as it was.
    struct stat status;
    // lstat() looks at the entry itself without following a link. In the device row it would
    // therefore notice the link having been replaced by a regular file.
    QCOMPARE(::lstat(name.constData(), &status), 0);
    QVERIFY(!S_ISREG(status.st_mode));
}

QTEST_MAIN(SheetSaverTest)
#include "tst_sheet_saver.moc"
