#include "HiddenWordRule.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

// Lets the enum be a column type in the data tables. It has to stand outside any namespace, with
// the full name, and before the first use of the type.
Q_DECLARE_METATYPE(fitxes::HiddenWordVerdict)

namespace {

// The refused characters in the order the rule lists them, written out here so that a
// character missing from the rule, or one left in it, is caught.
const QList<char16_t> RefusedCodes = {
    0x00E5, 0x00C5, 0x00E6, 0x00C6, 0x00F8, 0x00A3, 0x00D8, 0x00AE, 0x00BD, 0x00BC, 0x00AB, 0x00BB,
    0x00A9, 0x00A2, 0x00A5, 0x00E3, 0x00C3, 0x00A4, 0x00F0, 0x00DF, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00AF, 0x00B1, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B0, 0x00B9, 0x00B3, 0x00B2,
};

// A word of a mebicharacter, long enough that a check which stops early shows.
QString longWord(const QString &head, const QString &tail) {
    return head + QString(1024 * 1024, u'a') + tail;
}

} // namespace

class HiddenWordRuleTest final : public QObject {
    Q_OBJECT

private slots:
    void checkHiddenWord_firstFailingCheckDecides_data();
    void checkHiddenWord_firstFailingCheckDecides();
    void checkHiddenWord_lengthAsTheBoxReportsIt();
    void specialCharacters_exactlyTheRefusedSet();
    void specialCharacters_eachRefusedInAWord_data();
    void specialCharacters_eachRefusedInAWord();
    void hiddenWordMessage_fixedTexts_data();
    void hiddenWordMessage_fixedTexts();
};

void HiddenWordRuleTest::checkHiddenWord_firstFailingCheckDecides_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<HiddenWordVerdict>("verdict");
    using V = HiddenWordVerdict;
    QTest::newRow("nothing selected") << QString() << V::NoSelection;
    // A single blank is also too short, yet the blank is what gets reported.
    QTest::newRow("one blank: blank before length") << u" "_s << V::BlankInside;
    QTest::newRow("trailing blank") << u"casa "_s << V::BlankInside;
    QTest::newRow("leading blank") << u" casa"_s << V::BlankInside;
    QTest::newRow("two words") << u"la casa"_s << V::BlankInside;
    QTest::newRow("blank and sign: blank first") << u"5\u00A3 a"_s << V::BlankInside;
    // The refused sign comes first in the text and the blank over a million characters later. The
    // blank still wins, so the whole text must be searched for one before a sign can decide.
    QTest::newRow("sign first, blank at the end of a long word")
        << longWord(u"\u00B0"_s, u" "_s) << V::BlankInside;
    QTest::newRow("one letter") << u"a"_s << V::TooShort;
    // Fails both the length and the sign check; length comes first.
    QTest::newRow("one sign: length first") << u"\u00A3"_s << V::TooShort;
    QTest::newRow("one accented letter") << u"\u00E9"_s << V::TooShort;
    QTest::newRow("two letters") << u"de"_s << V::Accepted;
    QTest::newRow("\u00E9s") << u"\u00E9s"_s << V::Accepted;
    QTest::newRow("qu\u00E8") << u"qu\u00E8"_s << V::Accepted;
    QTest::newRow("Fran\u00E7a") << u"Fran\u00E7a"_s << V::Accepted;
    QTest::newRow("jard\u00ED") << u"jard\u00ED"_s << V::Accepted;
    QTest::newRow("M\u00C9S") << u"M\u00C9S"_s << V::Accepted;
    QTest::newRow("ping\u00FC\u00ED") << u"ping\u00FC\u00ED"_s << V::Accepted;
    QTest::newRow("ra\u00EFm") << u"ra\u00EFm"_s << V::Accepted;
    QTest::newRow("capitals with accents") << u"\u00C0\u00D2\u00DA"_s << V::Accepted;
    QTest::newRow("circumflex") << u"for\u00EAt"_s << V::Accepted;
    // The middle dot U+00B7 is accepted although its neighbour U+00B6 is refused, so the rule
    // cannot be written as a range of codes.
    QTest::newRow("col\u00B7legi") << u"col\u00B7legi"_s << V::Accepted;
    QTest::newRow("COL\u00B7LEGI") << u"COL\u00B7LEGI"_s << V::Accepted;
    QTest::newRow("l with middle dot") << u"co\u0140legi"_s << V::Accepted;
    QTest::newRow("pound sign") << u"\u00A35"_s << V::SpecialCharacter;
    QTest::newRow("degree sign") << u"2\u00B0"_s << V::SpecialCharacter;
    QTest::newRow("superscript two") << u"m\u00B2"_s << V::SpecialCharacter;
    QTest::newRow("one half") << u"1\u00BD"_s << V::SpecialCharacter;
    // A tilde alone does not decide: this letter is refused, while the N with tilde in a later row
    // is accepted.
    QTest::newRow("a with tilde") << u"S\u00E3o"_s << V::SpecialCharacter;
    QTest::newRow("sharp s") << u"Stra\u00DFe"_s << V::SpecialCharacter;
    QTest::newRow("guillemets") << u"\u00ABcasa\u00BB"_s << V::SpecialCharacter;
    QTest::newRow("accent and sign") << u"\u00E9s\u00A7"_s << V::SpecialCharacter;
    QTest::newRow("sign at the end of a long word")
        << longWord(u"b"_s, u"\u00A9"_s) << V::SpecialCharacter;
    QTest::newRow("long word") << longWord(u"\u00E0"_s, u"\u00E7"_s) << V::Accepted;
    QTest::newRow("pla\u00E7a") << u"pla\u00E7a"_s << V::Accepted;
    QTest::newRow("apostrophe") << u"l'aigua"_s << V::Accepted;
    QTest::newRow("comma") << u"dia,"_s << V::Accepted;
    QTest::newRow("digits") << u"1997"_s << V::Accepted;
    QTest::newRow("n tilde, cedilla capital") << u"\u00D1\u00C7"_s << V::Accepted;
    // The accent is a character of its own here, U+0301 after a plain e, and is not on the list.
    QTest::newRow("decomposed accent") << u"me\u0301s"_s << V::Accepted;
    // This row and the two after it show that a blank means U+0020 alone. Line breaks, tabs and
    // no-break spaces pass, so a general white space test would be too strict.
    QTest::newRow("over a line break") << u"fi\r\nde"_s << V::Accepted;
    QTest::newRow("tab is no blank") << u"a\tb"_s << V::Accepted;
    QTest::newRow("no-break space is no blank") << u"a\u00A0b"_s << V::Accepted;
}

void HiddenWordRuleTest::checkHiddenWord_firstFailingCheckDecides() {
    QFETCH(QString, selection);
    QFETCH(HiddenWordVerdict, verdict);
    QCOMPARE(checkHiddenWord(selection, selection.size()), verdict);
    // Asked twice on purpose: the verdict must not depend on an earlier call.
    QCOMPARE(checkHiddenWord(selection, selection.size()), verdict);
}

void HiddenWordRuleTest::checkHiddenWord_lengthAsTheBoxReportsIt() {
    // The length check goes by the reported length, not by the text.
    QCOMPARE(checkHiddenWord(u"ab"_s, 1), HiddenWordVerdict::TooShort);
    // One letter passes when the reported length is 2.
    QCOMPARE(checkHiddenWord(u"a"_s, 2), HiddenWordVerdict::Accepted);
    // Whether anything is selected goes by the text: an empty one is refused even with a reported
    // length of 5.
    QCOMPARE(checkHiddenWord(QString(), 5), HiddenWordVerdict::NoSelection);
}

void HiddenWordRuleTest::specialCharacters_exactlyTheRefusedSet() {
    // Checked first, because the loop below uses one index for both lists.
    QCOMPARE(SpecialCharacters.size(), RefusedCodes.size());
    for (qsizetype i = 0; i < RefusedCodes.size(); ++i)
        QCOMPARE(SpecialCharacters[i].unicode(), RefusedCodes[i]);

    // Everything else up to the end of Latin Extended-A is accepted in a word.
    const QSet<char16_t> refused(RefusedCodes.begin(), RefusedCodes.end());
    // A code listed twice would make the set smaller than the list.
    QCOMPARE(refused.size(), RefusedCodes.size());
    // Starts just after the blank, U+0020, which would give BlankInside instead.
    for (char16_t c = 0x21; c <= 0x17F; ++c) {
        // The letter in front makes the length 2, so the length check passes and the character
        // alone decides.
        const QString word = u"a"_s + QChar(c);
        const auto expected =
            refused.contains(c) ? HiddenWordVerdict::SpecialCharacter : HiddenWordVerdict::Accepted;
        QVERIFY2(checkHiddenWord(word, word.size()) == expected,
                 qPrintable(QString::number(c, 16)));
    }
}

void HiddenWordRuleTest::specialCharacters_eachRefusedInAWord_data() {
    QTest::addColumn<QChar>("character");
    // The index and the code name the row, as in "0: U+00E5". The casts give the format the
    // argument sizes it expects.
    for (qsizetype i = 0; i < RefusedCodes.size(); ++i)
        QTest::addRow("%d: U+%04X", int(i), unsigned(RefusedCodes[i])) << QChar(RefusedCodes[i]);
}

void HiddenWordRuleTest::specialCharacters_eachRefusedInAWord() {
    QFETCH(QChar, character);
    // Neither first nor last, so a check that looks just at the ends of the word would miss it.
    const QString word = u"ab"_s + character + u"cd"_s;
    QCOMPARE(checkHiddenWord(word, word.size()), HiddenWordVerdict::SpecialCharacter);
}

void HiddenWordRuleTest::hiddenWordMessage_fixedTexts_data() {
    QTest::addColumn<HiddenWordVerdict>("verdict");
    QTest::addColumn<QString>("message");
    using V = HiddenWordVerdict;
    QTest::newRow("accepted") << V::Accepted << QString();
    QTest::newRow("no selection") << V::NoSelection << u"Has de seleccionar una part del text!!!"_s;
    QTest::newRow("blank inside")
        << V::BlankInside
        << u"No hi pot haver espais en blanc dins de la paraula seleccionada!!!"_s;
    QTest::newRow("too short") << V::TooShort << u"No es pot amagar una paraula tan petita!!!"_s;
    QTest::newRow("special character")
        << V::SpecialCharacter
        << u"No es poden seleccionar paraules amb signes o lletres especials (°, £, ², æ, ø, "
           u"etc.)!!"_s;
}

void HiddenWordRuleTest::hiddenWordMessage_fixedTexts() {
    QFETCH(HiddenWordVerdict, verdict);
    QFETCH(QString, message);
    QCOMPARE(hiddenWordMessage(verdict), message);
}

QTEST_GUILESS_MAIN(HiddenWordRuleTest)
#include "tst_hiddenwordrule.moc"
