#pragma once

#include "ByteSize.h"
#include "Result.h"

#include <QByteArray>
#include <QString>

namespace fitxes {

// Far above any sheet: a larger file is no sheet and is not read into memory. The one limit
// of a sheet read from disk, for the reader, the editing road and every way of sharing.
inline constexpr qint64 MaxSheetBytes = 64 * MiB;

// A path as messages show it.
QString shownPath(const QString &path);

// A regular file opened for reading. Never a folder, device, FIFO or socket (a FIFO would
// hang the open or the read, a device never end), and never a pseudo-file of /proc or /sys,
// which reports no size and may hold another program's secrets. Links are followed, and what
// counts is the file actually opened, checked again on its descriptor.
class RegularFile final {
public:
    // The reason, "No es pot llegir el fitxer «path»: …." in Catalan, when it cannot be opened.
    static Result<RegularFile> open(const QString &path);

    RegularFile(RegularFile &&other) noexcept;
    RegularFile &operator=(RegularFile &&other) noexcept;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;
    ~RegularFile();

    // As the system reported it at the open; a file may still grow or shrink.
    qint64 size() const { return m_size; }

    // The bytes from here to the end, but never more than maxBytes + 1 of them: a result longer
    // than maxBytes means there is more. Memory and time are bounded by maxBytes, whatever the
    // file reports.
    Result<QByteArray> readAtMost(qint64 maxBytes);

private:
    RegularFile(QString path, int descriptor, qint64 size);

    QString m_path;
    int m_descriptor = -1;
    qint64 m_size = 0;
};

// The whole of the regular file at path, read once, at most maxBytes; tooLarge when it holds
// more, RegularFile::open's reason when it cannot be opened.
Result<QByteArray> readWholeFile(const QString &path, qint64 maxBytes, const Failure &tooLarge);

// The whole of the sheet file at path, read once, at most MaxSheetBytes; the refusals in the
// reader's words, naming the file.
Result<QByteArray> readSheetBytes(const QString &path);

} // namespace fitxes
