#include "HiddenWordRule.h"
#include "RecordCheck.h"
#include "RecordJson.h"
#include "SheetPages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// The table the player's rules run too.
QJsonObject rulesTable() {
    QFile file(fixturePath(u"format/rules.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no table %s", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class FormatRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void outerBlanks_asTabled_data();
    void outerBlanks_asTabled();
    void hiddenWord_asTabled_data();
    void hiddenWord_asTabled();
    void recordCheck_asTabled_data();
    void recordCheck_asTabled();
};

void FormatRulesTest::outerBlanks_asTabled_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    const QJsonArray rows = rulesTable()[u"outerBlanks"].toArray();
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue value : rows) {
        const QJsonObject row = value.toObject();
        QTest::newRow(qPrintable(row[u"name"].toString()))
            << row[u"selected"].toString() << static_cast<qsizetype>(row[u"start"].toInteger())
            << static_cast<qsizetype>(row[u"length"].toInteger());
    }
}

void FormatRulesTest::outerBlanks_asTabled() {
    QFETCH(QString, selected);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    const SelectionPart part = withoutOuterBlanks(selected);
    QCOMPARE(part.start, start);
    QCOMPARE(part.length, length);
}

void FormatRulesTest::hiddenWord_asTabled_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("refusal");
    const QJsonArray rows = rulesTable()[u"hiddenWord"].toArray();
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue value : rows) {
        const QJsonObject row = value.toObject();
        QTest::newRow(qPrintable(row[u"name"].toString()))
            << row[u"selected"].toString() << static_cast<qsizetype>(row[u"length"].toInteger())
            << row[u"refusal"].toString();
    }
}

void FormatRulesTest::hiddenWord_asTabled() {
    QFETCH(QString, selected);
    QFETCH(qsizetype, length);
    QFETCH(QString, refusal);
    const HiddenWordVerdict verdict = checkHiddenWord(selected, length);
    QCOMPARE(verdict == HiddenWordVerdict::Accepted, refusal.isEmpty());
    QCOMPARE(hiddenWordMessage(verdict), refusal);
}

void FormatRulesTest::recordCheck_asTabled_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QString>("refusal");
    const QJsonArray rows = rulesTable()[u"recordCheck"].toArray();
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue value : rows) {
        const QJsonObject row = value.toObject();
        QTest::newRow(qPrintable(row[u"name"].toString()))
            << row[u"kind"].toString() << row[u"record"].toObject() << row[u"refusal"].toString();
    }
}

void FormatRulesTest::recordCheck_asTabled() {
    QFETCH(QString, kind);
    QFETCH(QJsonObject, record);
    QFETCH(QString, refusal);
    const SheetData data = recordFromJson(record);
    const QString file = u"fitxa.htm"_s;
    Result<void> checked = checkRelationRecord(data, file);
    if (kind == u"test"_s)
        checked = checkTestRecord(data, file);
    else if (kind == u"text"_s)
        checked = checkHiddenTextRecord(data, file);
    else
        QCOMPARE(kind, u"relacions"_s);
    QCOMPARE(checked ? QString() : checked.error().reason, refusal);
    if (!checked)
        QCOMPARE(checked.error().fileName, file);
}

QTEST_GUILESS_MAIN(FormatRulesTest)
#include "tst_formatrules.moc"
