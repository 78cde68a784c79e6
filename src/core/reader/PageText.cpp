#include "PageText.h"

#include "Windows1252.h"

#include <QStringDecoder>

namespace fitxes {

namespace {

// Enough of the start of a page to show its kind of text.
constexpr qsizetype SniffedBytes = 512;

// UTF-16 without a mark: nearly all characters of a page are ASCII, so one byte in each pair
// is zero. A Windows-1252 page holds no zero byte at all.
bool looksLikeUtf16(QByteArrayView bytes) {
    const qsizetype sniffed = std::min(bytes.size(), SniffedBytes) & ~qsizetype(1);
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < sniffed; i += 2) {
        evenZeros += bytes[i] == 0;
        oddZeros += bytes[i + 1] == 0;
    }
    // Zeros on both sides of the pairs make a binary file, not text.
    const qsizetype pairs = sniffed / 2;
    const qsizetype more = std::max(evenZeros, oddZeros);
    const qsizetype fewer = std::min(evenZeros, oddZeros);
    return pairs >= 2 && more * 4 > pairs * 3 && fewer * 10 < pairs;
}

bool hasHighBytes(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) > 0x7F; });
}

} // namespace

PageText decodePageText(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || looksLikeUtf16(bytes))
        return {{}, PageEncoding::Utf16};
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    if (marked || hasHighBytes(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(marked ? bytes.sliced(3) : bytes);
        if (marked || !utf8.hasError())
            return {std::move(text), PageEncoding::Utf8};
    }
    return {decodeWindows1252(bytes), PageEncoding::Windows1252};
}

} // namespace fitxes
