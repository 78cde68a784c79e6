// Saving a sheet from a wizard: a failed write is reported and another name asked for.

#include "ScriptedDialogs.h"
#include "SheetData.h"
#include "SheetSaver.h"
#include "TestSheetWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

const QString Prompt = u"Quin nom vols donar al fitxer de la fitxa?"_s;
const QString PromptTitle = u"DEMANAR NOM"_s;

// A writer that fails for the names given, with a reason of its own, and records every try.
struct FakeWriter {
    QStringList failing;
    QStringList tried;

    SheetWriter writer() {
        return [this](const QString &name) -> WriteResult {
            tried.append(name);
            if (failing.contains(name))
                return SheetWriteError{name, u"Permission denied"_s};
            return std::nullopt;
        };
    }
};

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
    void failedThenCancelledOrEmptied_writesNothing();
    void realWriter_badFolderThenGoodName_writesOnlyTheGoodOne();
    void hugeFailedName_shownByItsEndsButOfferedWhole();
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
    FakeWriter fake{{u"/no/hi/es/Test1.html"_s}, {}};

    const std::optional<QString> written =
        saveSheet(dialogs, u"/no/hi/es/Test1.html"_s, fake.writer());

    QCOMPARE(written, std::optional<QString>(u"altre.html"_s));
    QCOMPARE(fake.tried, (QStringList{u"/no/hi/es/Test1.html"_s, u"altre.html"_s}));
    QCOMPARE(dialogs.calls().size(), 2);
    QCOMPARE(dialogs.calls()[0].kind, ScriptedDialogs::Call::Kind::Message);
    QCOMPARE(dialogs.calls()[0].text, failureMessage(u"/no/hi/es/Test1.html"_s));
    QCOMPARE(dialogs.calls()[1].kind, ScriptedDialogs::Call::Kind::Text);
    QCOMPARE(dialogs.calls()[1].text, Prompt);
    QCOMPARE(dialogs.calls()[1].title, PromptTitle);
    QCOMPARE(dialogs.calls()[1].defaultText, u"/no/hi/es/Test1.html"_s);
    QVERIFY(dialogs.errors().isEmpty());
}

void SheetSaverTest::failingTwice_asksWithTheNameThatFailedLast() {
    ScriptedDialogs dialogs;
    dialogs.answerText(u"b.html"_s);
    dialogs.answerText(u"c.html"_s);
    FakeWriter fake{{u"a.html"_s, u"b.html"_s}, {}};

    QCOMPARE(saveSheet(dialogs, u"a.html"_s, fake.writer()), u"c.html"_s);

    QCOMPARE(fake.tried, (QStringList{u"a.html"_s, u"b.html"_s, u"c.html"_s}));
    QCOMPARE(dialogs.messages(),
             (QStringList{failureMessage(u"a.html"_s), failureMessage(u"b.html"_s)}));
    QCOMPARE(dialogs.calls()[3].defaultText, u"b.html"_s);
}

void SheetSaverTest::failedThenCancelledOrEmptied_writesNothing() {
    // Cancel and an emptied field both come back as the empty text.
    ScriptedDialogs dialogs;
    dialogs.answerText(QString());
    FakeWriter fake{{u"Relacio1.html"_s}, {}};

    QCOMPARE(saveSheet(dialogs, u"Relacio1.html"_s, fake.writer()), std::nullopt);

    QCOMPARE(fake.tried, QStringList{u"Relacio1.html"_s});
    QCOMPARE(dialogs.messages(), QStringList{failureMessage(u"Relacio1.html"_s)});
    QVERIFY(dialogs.allAnswered());
}

void SheetSaverTest::realWriter_badFolderThenGoodName_writesOnlyTheGoodOne() {
    QTemporaryDir folder;
    const QString missing = folder.filePath(u"no-hi-es/Test1.html"_s);
    const QString good = folder.filePath(u"Test1.html"_s);
    SheetData data;
    data.TitolFitxa = u"Prova"_s;
    data.NumPreguntes = 1;
    data.NumRespostes = 3;
    data.FormatPreguntes[1] = data.FormatRespostes[1] = ContentKind::Texte;
    ScriptedDialogs dialogs;
    dialogs.answerText(good);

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

void SheetSaverTest::hugeFailedName_shownByItsEndsButOfferedWhole() {
    // A pasted name of a million characters must not hold the message box for seconds.
    const QString name = u"inici"_s + QString(1'000'000, u'x') + u"final.html"_s;
    ScriptedDialogs dialogs;
    dialogs.answerText(QString());
    FakeWriter fake{{name}, {}};

    QCOMPARE(saveSheet(dialogs, name, fake.writer()), std::nullopt);

    const QString message = dialogs.messages().value(0);
    QVERIFY(message.size() < 1000);
    QVERIFY(message.startsWith(u"No s'ha pogut desar la fitxa al fitxer inici"_s));
    QVERIFY(message.endsWith(u"final.html: Permission denied"_s));
    QCOMPARE(dialogs.calls().last().defaultText, name);
}

QTEST_MAIN(SheetSaverTest)
#include "tst_sheet_saver.moc"
