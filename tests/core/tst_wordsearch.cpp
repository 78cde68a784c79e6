// The hidden words' search against the plain one it stands for: every word looked for alone,
// through the whole text, at its offset, a wrapped one, or its nearest occurrence.
#include "WordSearch.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

namespace {

qsizetype plainSearch(const QString &text, const QString &word, qint64 offset) {
    if (word.isEmpty())
        return -1;
    for (qint64 at = offset; at + word.size() <= text.size(); at += 65536) {
        if (QStringView(text).mid(at).startsWith(word))
            return at;
    }
    const qsizetype from = static_cast<qsizetype>(std::min<qint64>(offset, text.size()));
    const qsizetype after = text.indexOf(word, from);
    const qsizetype before = text.lastIndexOf(word, from);
    if (after < 0)
        return before;
    if (before < 0 || after - from <= from - before)
        return after;
    return before;
}

} // namespace

class WordSearchTest final : public QObject {
    Q_OBJECT

private slots:
    void randomTexts_sameAsThePlainSearch_data();
    void randomTexts_sameAsThePlainSearch();
};

void WordSearchTest::randomTexts_sameAsThePlainSearch_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("planted");
    // Short texts: every word is near its offset. Long ones with few words planted far apart:
    // most are found by the shared pass, and some words are suffixes of others.
    QTest::newRow("short, dense") << 400 << 60;
    QTest::newRow("long, sparse") << 300000 << 25;
    QTest::newRow("long, none planted") << 200000 << 0;
}

void WordSearchTest::randomTexts_sameAsThePlainSearch() {
    QFETCH(int, length);
    QFETCH(int, planted);
    QRandomGenerator random(20261220 + static_cast<quint32>(length));
    const auto piece = [&random](int most) {
        QString word;
        for (int n = 1 + random.bounded(most); n > 0; --n)
            word += QChar(u'a' + random.bounded(3));
        return word;
    };
    for (int round = 0; round < 12; ++round) {
        QString text(length, u'x');
        for (int i = 0; i < planted; ++i) {
            const QString word = piece(5);
            text.replace(random.bounded(std::max(1, length - 5)), word.size(), word);
        }
        // A long word, sometimes in the text, that the shared pass leaves to a search of its own.
        const QString longWord = QString(300, u'a') + piece(3);
        if (round % 2 == 0 && length > 1000)
            text.replace(random.bounded(length - 400), longWord.size(), longWord);
        QList<WordAt> words;
        for (int i = 0; i < 40; ++i)
            words.append({piece(4), random.bounded(length + 70000)});
        words.append({longWord, random.bounded(length)});
        words.append({QString(), 3});
        words.append({text.mid(length / 2, 3), length / 2 + 65536}); // a wrapped offset
        const QList<qsizetype> located = locateWords(text, words);
        QCOMPARE(located.size(), words.size());
        for (qsizetype i = 0; i < words.size(); ++i) {
            const qsizetype expected = plainSearch(text, words[i].word, words[i].offset);
            if (located[i] != expected)
                QFAIL(qPrintable(u"round %1: «%2» at %3 found at %4, not %5"_s.arg(round)
                                     .arg(words[i].word.left(20))
                                     .arg(words[i].offset)
                                     .arg(located[i])
                                     .arg(expected)));
        }
    }
}

QTEST_GUILESS_MAIN(WordSearchTest)
#include "tst_wordsearch.moc"
