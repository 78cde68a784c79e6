/*
 * Checks that systemErrorText gives sixteen errno values texts of their own, different from
 * strerror's and from each other, and hands another code on to Qt's system text.
 */
#include "SystemErrorText.h"

#include <QSet>
#include <QTest>
#include <cerrno>
#include <clocale>
#include <cstring>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

class SystemErrorTextTest final : public QObject {
    Q_OBJECT

private slots:
    void saveErrors_haveTheirOwnCatalanText();
    void otherErrors_haveTheSystemText();
};

// The errors a save can meet; each would otherwise reach the user in the system's English.
void SystemErrorTextTest::saveErrors_haveTheirOwnCatalanText() {
    // strerror follows LC_MESSAGES; in the "C" locale it gives the English text to compare with.
    std::setlocale(LC_MESSAGES, "C");
    QSet<QString> texts;
    for (const int code : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, EISDIR, ENAMETOOLONG, ELOOP,
                           ENOSPC, EDQUOT, EIO, ETXTBSY, EMFILE, ENFILE, EEXIST, EFBIG}) {
        const QString text = systemErrorText(code);
        const QString english = QString::fromLocal8Bit(std::strerror(code));
        QVERIFY2(!text.isEmpty() && text != english, qPrintable(english));
        texts.insert(text);
    }
    // The set drops duplicates, so 16 entries for 16 codes mean that no two errors share a text.
    QCOMPARE(texts.size(), 16);
}

void SystemErrorTextTest::otherErrors_haveTheSystemText() {
    QCOMPARE(systemErrorText(ECHILD), qt_error_string(ECHILD));
}

QTEST_GUILESS_MAIN(SystemErrorTextTest)
#include "tst_systemerrortext.moc"
