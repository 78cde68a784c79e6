#include "SheetFile.h"

#include "ByteSize.h"
#include "PageEncoding.h"

#include <algorithm>

namespace fitxes {

namespace {

// Each write to the file costs the system an update of the file's times, so the pieces go out a
// mebibyte at a time: a 16 MiB sheet is written in a fifth less time than 64 KiB at a time.
constexpr qsizetype BufferLimit = MiB;

} // namespace

SheetFile::SheetFile() = default;
SheetFile::~SheetFile() = default;

Result<void> SheetFile::open(const QString &path) {
    m_buffer.clear();
    m_buffer.reserve(BufferLimit + 4 * PieceLength);
    m_column = 0;
    m_failure.reset();
    auto target = std::make_unique<FileReplacement>(path);
    if (Result<void> begun = target->begin(); !begun)
        return begun;
    m_target = std::move(target);
    return {};
}

void SheetFile::writeOut(qsizetype keep) {
    if (m_buffer.size() <= keep)
        return;
    if (!m_failure) {
        if (Result<void> written = m_target->write(m_buffer); !written)
            m_failure = written.error();
    }
    m_buffer.resize(0);
}

void SheetFile::print(QStringView text, bool escaped) {
    if (!m_target || m_failure)
        return;
    while (!text.isEmpty()) {
        qsizetype length = std::min(text.size(), PieceLength);
        // Never part a surrogate pair: its reference needs both halves.
        if (length < text.size() && text[length - 1].isHighSurrogate())
            ++length;
        const QStringView piece = text.first(length);
        m_column += escaped ? appendEscapedWindows1252(m_buffer, piece)
                            : appendWindows1252(m_buffer, piece);
        text = text.sliced(length);
        writeOut(BufferLimit);
    }
}

void SheetFile::endLine() {
    m_column = 0;
    if (!m_target || m_failure)
        return;
    m_buffer.append("\r\n");
    writeOut(BufferLimit);
}

void SheetFile::printLine(const QStringList &items) {
    Q_ASSERT(!items.isEmpty());
    bool first = true;
    for (const QString &item : items) {
        if (!first && m_target && !m_failure) {
            const qsizetype blanks = ZoneWidth - m_column % ZoneWidth;
            m_buffer.append(blanks, ' ');
            m_column += blanks;
        }
        first = false;
        print(item, false);
    }
    endLine();
}

void SheetFile::printLineWithText(QStringView prefix, QStringView text, QStringView suffix) {
    print(prefix, false);
    print(text, true);
    print(suffix, false);
    endLine();
}

Result<void> SheetFile::close() {
    Q_ASSERT(m_target);
    writeOut(0);
    Result<void> written = m_failure ? Result<void>(*m_failure) : m_target->commit();
    m_target.reset();
    m_buffer.clear();
    m_column = 0;
    return written;
}

} // namespace fitxes
