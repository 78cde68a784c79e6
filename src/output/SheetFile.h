#pragma once

#include "output/FileReplacement.h"
#include "output/SheetWriteError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace fitxes {

// The output channel of the sheet writers: lines of items in zones of 14 columns, written in
// Windows-1252 with CR LF after every line. The page is kept until close() puts it in place.
class SheetFile final
{
public:
    static constexpr qsizetype ZoneWidth = 14;

    SheetFile();
    ~SheetFile();
    SheetFile(const SheetFile &) = delete;
    SheetFile &operator=(const SheetFile &) = delete;

    bool open(const QString &path);
    void printLine(const QStringList &items);
    bool close();

    bool isOpen() const { return m_target != nullptr; }
    qsizetype column() const { return m_column; }
    // Set when open() or close() failed.
    const SheetWriteError &error() const { return m_error; }

private:
    void printItem(const QString &item);

    std::unique_ptr<FileReplacement> m_target;
    QByteArray m_page;
    qsizetype m_column = 0;
    QString m_path;
    SheetWriteError m_error;
};

} // namespace fitxes
