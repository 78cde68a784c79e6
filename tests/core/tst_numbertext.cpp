/*
 * Checks the text that integerText and realText give for a number: plain digits with a minus sign
 * where needed, a point before decimals, at most fifteen significant digits and no exponent. Each
 * table-driven test takes its rows from the _data function of the same name. The last test
 * switches the whole process to a locale with a decimal comma, so it collects its results first,
 * puts the C locale back and only then compares.
 */
#include "CannotRun.h"
#include "NumberText.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

class NumberTextTest final : public QObject {
    Q_OBJECT

private slots:
    void integerText_digitsAndSignOnly_data();
    void integerText_digitsAndSignOnly();
    void realText_fifteenDigitsPlainDecimal_data();
    void realText_fifteenDigitsPlainDecimal();
    void realText_keepsThePointUnderACommaLocale();
};

void NumberTextTest::integerText_digitsAndSignOnly_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << u"0"_s;
    QTest::newRow("negative") << qint64(-5) << u"-5"_s;
    QTest::newRow("kind") << qint64(3) << u"3"_s;
    QTest::newRow("int16 top") << qint64(32767) << u"32767"_s;
    QTest::newRow("int16 bottom") << qint64(-32768) << u"-32768"_s;
    // The column is qint64, so a value past 16 bits must come out whole: 70000 cut to 16 bits
    // would read 4464.
    QTest::newRow("beyond int16") << qint64(70000) << u"70000"_s;
}

void NumberTextTest::integerText_digitsAndSignOnly() {
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(integerText(value), text);
}

void NumberTextTest::realText_fifteenDigitsPlainDecimal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("integral") << 3.0 << u"3"_s;
    QTest::newRow("integral with zeros") << 14000.0 << u"14000"_s;
    QTest::newRow("one decimal") << 223.8 << u"223.8"_s;
    QTest::newRow("hidden-text height") << 150.6 << u"150.6"_s;
    // The fifteen digits count from the first nonzero one, so three before the point leave twelve
    // after it: 383.333328247070, whose last zero is then dropped.
    QTest::newRow("2 pairs") << 383.3333282470703125 << u"383.33332824707"_s;
    QTest::newRow("3 pairs") << 499.99999237060546875 << u"499.999992370605"_s;
    // The digits cut off are 625, so the twelfth decimal goes up from 0 to 1.
    QTest::newRow("4 pairs rounds up") << 616.666656494140625 << u"616.666656494141"_s;
    QTest::newRow("binary noise dropped") << 0.1 + 0.2 << u"0.3"_s;
    QTest::newRow("below one") << 0.5 << u"0.5"_s;
    QTest::newRow("small, no exponent") << 0.00025 << u"0.00025"_s;
    QTest::newRow("large, no exponent") << 1e14 << u"100000000000000"_s;
    QTest::newRow("sixteenth digit rounds") << 123456789012345.6 << u"123456789012346"_s;
    // The carry gives a sixteenth digit, the point where printf's %.15g would change to 1e+15.
    QTest::newRow("rounds to next power") << 999999999999999.9 << u"1000000000000000"_s;
    QTest::newRow("negative") << -2.5 << u"-2.5"_s;
}

void NumberTextTest::realText_fifteenDigitsPlainDecimal() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(realText(value), text);
}

void NumberTextTest::realText_keepsThePointUnderACommaLocale() {
    // The program runs under the user's locale; a Catalan one writes "3,5" through printf. The
    // locale is built here from the definitions of Debian's locales package, so neither root
    // nor an installed Catalan locale is needed.
    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::MergedChannels);
    // The slash in the output path makes localedef write into that directory instead of the
    // system's locale archive.
    localedef.start(u"localedef"_s,
                    {u"-i"_s, u"ca_ES"_s, u"-f"_s, u"UTF-8"_s, locales.filePath(u"ca_ES.UTF-8"_s)});
    if (!localedef.waitForFinished(60000))
        FITXES_CANNOT_RUN(u"localedef did not run: "_s + localedef.errorString());
    // localedef ends with 1 on a mere warning, so the locale itself is what counts.
    const QString built = QString::fromLocal8Bit(localedef.readAll());
    // Must be set before setlocale, which looks for ca_ES.UTF-8 inside the directory named here.
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    if (!std::setlocale(LC_NUMERIC, "ca_ES.UTF-8")) {
        qunsetenv("LOCPATH");
        FITXES_CANNOT_RUN(u"no Catalan locale could be built (is the locales package there?): "_s +
                          built);
    }
    char probe[16];
    // Shows that the comma locale is really in force; without it the realText results would prove
    // nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 3.5);
    const QByteArray probed(probe);

    const QString height = realText(383.3333282470703125);
    const QString whole = realText(690);
    // Restored before the comparisons, since a failing QCOMPARE returns at once and would leave
    // the comma locale on.
    std::setlocale(LC_NUMERIC, "C");
    qunsetenv("LOCPATH");

    QCOMPARE(probed, QByteArray("3,5"));
    QCOMPARE(height, u"383.33332824707"_s);
    QCOMPARE(whole, u"690"_s);
}

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
