/*
 * Checks what a folder holds after a save is killed, stopped or finds files left by an earlier
 * one. A forked child writes a large page while the parent watches the file grow, sends a signal
 * at a chosen moment, waits for the child and then looks at the folder. The target must be the old
 * page or the new one, whole. Named temporary files may stay behind after a kill, and the next
 * save in that folder clears them unless another save still holds them.
 */
#include "ChildProcess.h"
#include "HiddenTextSheetWriter.h"
#include "SheetPages.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

constexpr int Trials = 20;
// Large enough for a save to take a while, so that the parent can catch it half done.
constexpr qsizetype TextLength = 16 * 1024 * 1024;

// How far a process has written into a file in the given folder: the size of the first file of
// that folder it holds open, or -1 while it holds none.
class WriteProgress final {
public:
    // The folder must be given in canonical form, since the links under /proc hold resolved paths.
    // The slash at the end keeps a folder "ab" from matching files in "abc".
    WriteProgress(pid_t process, const QString &folder)
        : m_descriptors(QFile::encodeName(u"/proc/%1/fd"_s.arg(process)))
        , m_folder(QFile::encodeName(folder) + '/') {}

    // The descriptor found last time is tried first, and the listing is searched again when it is
    // gone. A stat through /proc follows the link to the open file itself, so it works for a file
    // that has no name in the folder.
    qint64 bytes() {
        struct stat status;
        if (!m_open.isEmpty() && ::stat(m_open.constData(), &status) == 0)
            return status.st_size;
        m_open = findOpen();
        // The file may be closed between the search and this call; that counts as holding none.
        if (m_open.isEmpty() || ::stat(m_open.constData(), &status) != 0)
            return -1;
        return status.st_size;
    }

private:
    QByteArray findOpen() const {
        DIR *listing = ::opendir(m_descriptors.constData());
        // The process may have ended already, and its listing with it.
        if (!listing)
            return {};
        QByteArray found;
        while (const dirent *entry = ::readdir(listing)) {
            const QByteArray path = m_descriptors + '/' + entry->d_name;
            char target[4096];
            const ssize_t length = ::readlink(path.constData(), target, sizeof target);
            // readlink does not end the text with a zero byte, so the length it returns has to be
            // used. The entries "." and ".." are not links; they give -1 and are passed over.
            if (length > 0 && QByteArrayView(target, length).startsWith(m_folder)) {
                found = path;
                break;
            }
        }
        ::closedir(listing);
        return found;
    }

    QByteArray m_descriptors;
    QByteArray m_folder;
    // Path under /proc of the descriptor being followed, empty until one is found.
    QByteArray m_open;
};

// The hidden temporary files in a folder and their sizes.
QList<std::pair<QString, qint64>> temporaries(const QString &folder) {
    QList<std::pair<QString, qint64>> found;
    // The names start with a dot, so without QDir::Hidden none would be listed.
    for (const QFileInfo &entry :
         QDir(folder).entryInfoList({u".fitxa-*.tmp"_s}, QDir::Files | QDir::Hidden)) {
        found.append({entry.fileName(), entry.size()});
    }
    return found;
}

// On a busy machine the first save may end before it is seen writing: tried again, in a new
// folder, rather than failed.
const QString FirstSaveEnded = u"the first save ended before it was stopped"_s;
constexpr int CatchAttempts = 5;

// In a child whose file system refuses unnamed files: a save is stopped, or killed, with its
// named temporary file part written; then another save goes to the same folder.
QString secondSaveAfter(int signal, const QString &folder) {
    // Must come before the fork, so that the first save inherits the refusal. The function returns
    // an empty text on success and otherwise what went wrong.
    if (QString reason = refuseUnnamedFiles(); !reason.isEmpty())
        return reason;
    SheetData big;
    big.Textes = QString(TextLength, u'x');
    big.SeguentParaula = 1;
    const pid_t first = ::fork();
    if (first < 0)
        return u"fork failed"_s;
    // _exit leaves without running the exit handlers or flushing the buffers copied from the
    // parent. The exit code tells the parent whether the save worked.
    if (first == 0)
        ::_exit(writeHiddenTextSheet(big, QDir(folder).filePath(u"Gran.htm"_s)) ? 0 : 1);
    QString temporary;
    int status = 0;
    while (temporary.isEmpty()) {
        const auto found = temporaries(folder);
        // Waits for the first bytes, not just for the name: a later save leaves a new empty file
        // alone, so a kill at that point would leave it in the folder.
        if (!found.isEmpty() && found.first().second > 0)
            temporary = found.first().first;
        else if (::waitpid(first, &status, WNOHANG) == first)
            return FirstSaveEnded;
        else
            ::sched_yield();
    }
    ::kill(first, signal);
    // Waiting here makes sure that the killed process has let go of its file before the second
    // save looks at it. A stopped one cannot be waited for this way: it has not ended and still
    // holds its file.
    if (signal == SIGKILL)
        ::waitpid(first, &status, 0);

    SheetData small;
    small.Textes = u"Poc"_s;
    small.SeguentParaula = 1;
    // This save does the clearing under test; its own page is small and beside the point.
    if (!writeHiddenTextSheet(small, QDir(folder).filePath(u"Petit.htm"_s)))
        return u"the second save failed"_s;
    const QStringList afterSecond = folderEntries(folder);
    if (signal == SIGKILL) {
        return afterSecond == QStringList{u"Petit.htm"_s}
                   ? QString()
                   : u"left after the second save: "_s + afterSecond.join(u", "_s);
    }
    // A save that still lives keeps its file, and ends as it would have.
    if (afterSecond != QStringList{temporary, u"Petit.htm"_s})
        return u"a living save's file was touched: "_s + afterSecond.join(u", "_s);
    ::kill(first, SIGCONT);
    // Once resumed the first save must end with code 0. Had its temporary file been removed
    // meanwhile, it could not have put its page in place.
    if (::waitpid(first, &status, 0) != first || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return u"the stopped save failed once resumed"_s;
    // Both pages are there and the temporary name is gone, so the first save finished its work.
    const QStringList atEnd = folderEntries(folder);
    return atEnd == QStringList{u"Gran.htm"_s, u"Petit.htm"_s}
               ? QString()
               : u"left at the end: "_s + atEnd.join(u", "_s);
}

} // namespace

class KilledWriteTest final : public QObject {
    Q_OBJECT

private slots:
    void killedAnyMoment_targetOldOrNewAndNothingElse();
    void namedTemporary_removedByTheNextSaveOnceNoSaveHoldsIt_data();
    void namedTemporary_removedByTheNextSaveOnceNoSaveHoldsIt();
    void leftBehind_onlyOurUnheldFilesRemoved_data();
    void leftBehind_onlyOurUnheldFilesRemoved();
};

// A power cut or a crash, as kill -9 of a writing process at a moment drawn at random: while
// nothing is written yet, in the middle, after the last byte, or never.
void KilledWriteTest::killedAnyMoment_targetOldOrNewAndNothingElse() {
    SheetData data;
    data.Textes = QString(TextLength, u'x');
    data.SeguentParaula = 1;
    QTemporaryDir reference;
    QVERIFY(reference.isValid());
    // A save that nobody disturbs, in another folder, gives the bytes that a complete page must
    // have.
    QVERIFY(writeHiddenTextSheet(data, reference.filePath(u"Fitxa.htm"_s)));
    const QByteArray newer = readBytes(reference.filePath(u"Fitxa.htm"_s));
    QVERIFY(newer.size() > TextLength);
    const QByteArray older = "<HTML>\r\nthe earlier sheet\r\n</HTML>\r\n";

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // WriteProgress compares with resolved paths; a temporary folder reached through a link would
    // never match.
    const QString canonicalFolder = QFileInfo(folder.path()).canonicalFilePath();
    const QString target = QDir(canonicalFolder).filePath(u"Fitxa.htm"_s);
    // A fixed seed repeats the same kill points in each run. Where the child really is when the
    // signal arrives still varies.
    QRandomGenerator draw(20261220);
    int killedWriting = 0;
    int keptOlder = 0;
    int gotNewer = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        // Puts the earlier page back, so that a trial does not start from what the one before it
        // left.
        QVERIFY(writeBytes(target, older));
        // Past the page's size, the kill comes after the last byte or not at all.
        const qint64 killAt = qint64(draw.bounded(quint64(newer.size() + newer.size() / 4)));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child works on its own copy of the record, so the marking done by the save does not
        // reach the parent's.
        if (child == 0)
            ::_exit(writeHiddenTextSheet(data, target) ? 0 : 1);

        WriteProgress progress(child, canonicalFolder);
        int status = 0;
        for (;;) {
            const pid_t ended = ::waitpid(child, &status, WNOHANG);
            QVERIFY(ended >= 0 || errno == EINTR);
            if (ended == child)
                break;
            // No file open gives -1, which is below any kill point, so even 0 waits until the file
            // exists. The draw goes up to 1.25 times the page's size, so about one in five points
            // lies past the end and the child is left to finish.
            if (progress.bytes() >= killAt) {
                // The child may have ended since the last look. Until it is waited for its number
                // is not given to another process, so the call still succeeds and the status then
                // shows a normal exit.
                QCOMPARE(::kill(child, SIGKILL), 0);
                QCOMPARE(::waitpid(child, &status, 0), child);
                break;
            }
            ::sched_yield();
        }
        if (WIFSIGNALED(status)) {
            QCOMPARE(WTERMSIG(status), SIGKILL);
            ++killedWriting;
        } else {
            QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the write failed");
        }

        // Holds after a kill as well: no temporary file may be left beside the page.
        QCOMPARE(folderEntries(canonicalFolder), QStringList{u"Fitxa.htm"_s});
        const QByteArray now = readBytes(target);
        QVERIFY2(now == older || now == newer, qPrintable(u"trial %1: a torn page"_s.arg(trial)));
        now == older ? ++keptOlder : ++gotNewer;
    }
    // The kills did land in the middle of writes, and some writes did end.
    QVERIFY(killedWriting > 0);
    // Without these the test could pass with all trials ending the same way, which would prove
    // nothing about the others.
    QVERIFY(keptOlder > 0);
    QVERIFY(gotNewer > 0);
}

void KilledWriteTest::namedTemporary_removedByTheNextSaveOnceNoSaveHoldsIt_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("killed") << int(SIGKILL);
    // A stopped process runs no code but keeps its open files and locks, so its temporary file
    // counts as held.
    QTest::newRow("stopped, still alive") << int(SIGSTOP);
}

// As on a USB stick or a network share, where the file written into has a name all along.
void KilledWriteTest::namedTemporary_removedByTheNextSaveOnceNoSaveHoldsIt() {
    QFETCH(int, signal);
    // Starting with this value makes the loop run at least once. Any other result, good or bad,
    // ends it.
    QString failure = FirstSaveEnded;
    for (int attempt = 0; attempt < CatchAttempts && failure == FirstSaveEnded; ++attempt) {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Runs in a child because refusing unnamed files changes the process for good, and the
        // other tests need it as it was.
        failure = inChild(
            [&] { return secondSaveAfter(signal, QFileInfo(folder.path()).canonicalFilePath()); });
    }
    // The system did not let the test be set up, which is reported as such and not as a failed
    // save.
    if (failure.startsWith(CannotRunMark))
        FITXES_CANNOT_RUN(failure.mid(CannotRunMark.size()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// What is put in the folder before the save. HeldFile is a File that also has a lock on it.
enum class Entry { File, HeldFile, Folder, Link };

void KilledWriteTest::leftBehind_onlyOurUnheldFilesRemoved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");
    // The form a save gives its own temporary files: sixteen lowercase hexadecimal digits between
    // the fixed parts.
    const QString ours = u".fitxa-0123456789abcdef.tmp"_s;
    QTest::newRow("ours, part written") << ours << Entry::File << 10 << 0 << true;
    QTest::newRow("ours, held by a save") << ours << Entry::HeldFile << 10 << 0 << false;
    // A file with bytes in it is removed at once, but an empty one only when it is old: it stays
    // at 0 seconds and goes at 120.
    QTest::newRow("ours, empty, just made") << ours << Entry::File << 0 << 0 << false;
    QTest::newRow("ours, empty, old") << ours << Entry::File << 0 << 120 << true;
    // This row and the next two are near misses in the name: capitals, letters that are not
    // digits, and 17 digits in place of 16. A looser pattern would delete a user's files.
    QTest::newRow("capital digits")
        << u".fitxa-0123456789ABCDEF.tmp"_s << Entry::File << 10 << 0 << false;
    QTest::newRow("a word for a tag") << u".fitxa-apunts.tmp"_s << Entry::File << 10 << 0 << false;
    QTest::newRow("a longer tag") << u".fitxa-0123456789abcdef0.tmp"_s << Entry::File << 10 << 0
                                  << false;
    // A folder or a link stays even when its name has the right form.
    QTest::newRow("a folder") << ours << Entry::Folder << 0 << 0 << false;
    QTest::newRow("a link") << ours << Entry::Link << 0 << 0 << false;
}

void KilledWriteTest::leftBehind_onlyOurUnheldFilesRemoved() {
    QFETCH(QString, name);
    QFETCH(Entry, entry);
    QFETCH(int, size);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    const QByteArray encoded = QFile::encodeName(path);
    int held = -1;
    switch (entry) {
    case Entry::File:
    case Entry::HeldFile:
        QVERIFY(writeBytes(path, QByteArray(size, 'x')));
        if (entry == Entry::HeldFile) {
            held = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(held >= 0);
            // The lock belongs to this opening of the file, not to the process, so it also stops
            // the save below, which runs in the same process and opens the file anew.
            QCOMPARE(::flock(held, LOCK_EX), 0);
        }
        break;
    case Entry::Folder:
        QVERIFY(QDir(folder.path()).mkdir(name));
        break;
    case Entry::Link:
        // The link needs a real target. Both are in the listing taken before the save, so losing
        // either one fails the test.
        QVERIFY(writeBytes(folder.filePath(u"apunts.txt"_s), "keep"));
        QVERIFY(QFile::link(folder.filePath(u"apunts.txt"_s), path));
        break;
    }
    if (ageSeconds > 0) {
        // Access time first, then modification time. This has to follow the writing, which would
        // set the modification time to now.
        const timespec times[2] = {{std::time(nullptr) - ageSeconds, 0},
                                   {std::time(nullptr) - ageSeconds, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, encoded.constData(), times, 0), 0);
    }
    const QStringList before = folderEntries(folder.path());

    SheetData data;
    data.Textes = u"Poc"_s;
    data.SeguentParaula = 1;
    QVERIFY(writeHiddenTextSheet(data, folder.filePath(u"Fitxa.htm"_s)));
    // Let go after the save, so that the lock was held all the time it was clearing the folder.
    if (held >= 0)
        ::close(held);

    // What was there before, less the file due to be removed, plus the new page. Sorting puts the
    // added name where folderEntries lists it.
    QStringList expected = before;
    if (removed)
        expected.removeOne(name);
    expected.append(u"Fitxa.htm"_s);
    expected.sort();
    QCOMPARE(folderEntries(folder.path()), expected);
}

QTEST_GUILESS_MAIN(KilledWriteTest)
#include "tst_killedwrite.moc"
