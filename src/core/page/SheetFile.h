#pragma once

#include "FileReplacement.h"
#include "Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

namespace fitxes {

// The output channel of the sheet writers: lines of items in zones of 14 columns, written in
// Windows-1252 with CR LF after every line. The page goes to a file beside the target as it is
// printed, and takes the target's place only at close().
class SheetFile final {
public:
    static constexpr qsizetype ZoneWidth = 14;
    // A long text is encoded piece by piece, so the page never sits whole in memory; characters.
    static constexpr qsizetype PieceLength = qsizetype{256} * 1024;

    SheetFile();
    ~SheetFile();
    SheetFile(const SheetFile &) = delete;
    SheetFile &operator=(const SheetFile &) = delete;

    Result<void> open(const QString &path);
    void printLine(const QStringList &items);
    // One line of a single item: prefix, the user's text escaped, suffix. The same bytes as
    // printLine({prefix + escapeMarkup(text) + suffix}), without building that item.
    void printLineWithText(QStringView prefix, QStringView text, QStringView suffix);
    // After a failed write nothing more is written, and close() reports it.
    Result<void> close();

    bool isOpen() const { return m_target != nullptr; }
    qsizetype column() const { return m_column; }

private:
    void print(QStringView text, bool escaped);
    void endLine();
    void writeOut(qsizetype keep);

    std::unique_ptr<FileReplacement> m_target;
    QByteArray m_buffer;
    qsizetype m_column = 0;
    // The first write that failed.
    std::optional<Failure> m_failure;
};

} // namespace fitxes
