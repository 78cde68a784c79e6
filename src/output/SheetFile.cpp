/*
 * Collects a sheet's page in memory and hands it to a FileReplacement in a single write. A
 * successful open() has to come first, printLine() then fills the page, and close() writes,
 * commits and clears it whether or not that worked.
 */
#include "output/SheetFile.h"

#include "output/PageEncoding.h"

namespace fitxes {

SheetFile::SheetFile() = default;
SheetFile::~SheetFile() = default;

bool SheetFile::open(const QString &path)
{
    m_path = path;
    m_page.clear();
    m_column = 0;
    m_error = {};
    auto target = std::make_unique<FileReplacement>(path);
    if (!target->begin()) {
        m_error = {path, target->errorString()};
        return false;
    }
    m_target = std::move(target);
    return true;
}

void SheetFile::printItem(const QString &item)
{
    // The column counts bytes, not characters: an Ω goes out as &#937; and moves it by 6.
    m_column += appendWindows1252(m_page, item);
}

void SheetFile::printLine(const QStringList &items)
{
    Q_ASSERT(!items.isEmpty());
    bool first = true;
    for (const QString &item : items) {
        if (!first) {
            // From column 5 this gives 9 blanks, up to 14; from column 14 it gives a full zone, up
            // to 28.
            const qsizetype blanks = ZoneWidth - m_column % ZoneWidth;
            m_page.append(blanks, ' ');
            m_column += blanks;
        }
        first = false;
        printItem(item);
    }
    m_page.append("\r\n");
    m_column = 0;
}

bool SheetFile::close()
{
    if (!m_target)
        return false;
    const bool written = m_target->write(m_page) && m_target->commit();
    if (!written)
        m_error = {m_path, m_target->errorString()};
    m_target.reset();
    m_page.clear();
    m_column = 0;
    return written;
}

} // namespace fitxes
