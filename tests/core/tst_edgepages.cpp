// The table of edge-case pages that the player's reader runs too: both must give its outcome.
#include "SheetPages.h"
#include "SheetReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

// One test function run once for each row of the table. The data function runs first and names a
// row after its page, so a failure shows which page it was.
class EdgePagesTest final : public QObject {
    Q_OBJECT

private slots:
    void edgePage_givesItsOutcome_data();
    void edgePage_givesItsOutcome();
};

void EdgePagesTest::edgePage_givesItsOutcome_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("title");
    const QJsonDocument table = QJsonDocument::fromJson(fixtureBytes(u"edge-pages/cases.json"_s));
    const QJsonArray cases = table.object().value(u"cases"_s).toArray();
    // A table that does not parse gives an empty array and stops here.
    QVERIFY2(!cases.isEmpty(), "the table of edge pages is missing or empty");
    for (const QJsonValue &value : cases) {
        QJsonObject row = value.toObject();
        // Values under readers.program replace the row's shared ones, as insert overwrites an
        // existing key: a shared outcome "read" with "warning" there is tested as "warning".
        const QJsonObject own = row.value(u"readers"_s).toObject().value(u"program"_s).toObject();
        for (auto field = own.begin(); field != own.end(); ++field)
            row.insert(field.key(), field.value());
        const QString page = row.value(u"page"_s).toString();
        QTest::newRow(qPrintable(page))
            << page << row.value(u"outcome"_s).toString() << row.value(u"reason"_s).toString()
            << row.value(u"title"_s).toString();
    }
}

void EdgePagesTest::edgePage_givesItsOutcome() {
    QFETCH(QString, page);
    QFETCH(QString, outcome);
    QFETCH(QString, reason);
    QFETCH(QString, title);
    const Result<OpenedSheet> reading = readSheetPage(fixtureBytes(u"edge-pages/"_s + page), page);
    // The reason need only be part of the message.
    if (outcome == u"refused") {
        QVERIFY2(!reading, "read, though it should be refused");
        QVERIFY2(reading.error().reason.contains(reason), qPrintable(reading.error().reason));
        return;
    }
    // The conditional keeps error() from being called on a successful result.
    QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
    const QString warnings = reading->warnings.join(u'\n');
    // A page that was read must give no warnings for "read". Any outcome left over must be
    // "warning", so a misspelt one in the table fails.
    if (outcome == u"read")
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    else
        QVERIFY2(outcome == u"warning" && warnings.contains(reason), qPrintable(warnings));
    // Rows without a title leave it unchecked.
    if (!title.isEmpty())
        QCOMPARE(reading->data.TitolFitxa, title);
}

QTEST_GUILESS_MAIN(EdgePagesTest)
#include "tst_edgepages.moc"
