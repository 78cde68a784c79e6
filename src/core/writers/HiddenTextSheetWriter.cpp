#include "HiddenTextSheetWriter.h"

#include "NumberText.h"
#include "PageFrame.h"
#include "RecordCheck.h"
#include "SheetWriting.h"

#include <algorithm>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

bool hasLoneLineFeed(const QString &text) {
    const auto *const chars = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    if (size == 0)
        return false;
    if (chars[0] == u'\n')
        return true;
    qsizetype i = 1;
#ifdef __SSE2__
    // Eight at a time: each character beside the one before it.
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    const __m128i carriageReturn = _mm_set1_epi16(u'\r');
    for (; i + 8 <= size; i += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i - 1));
        const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi16(before, carriageReturn),
                                              _mm_cmpeq_epi16(here, lineFeed));
        if (_mm_movemask_epi8(lone) != 0)
            return true;
    }
#endif
    for (; i < size; ++i) {
        if (chars[i] == u'\n' && chars[i - 1] != u'\r')
            return true;
    }
    return false;
}

// Every line feed with its CR; for each CR added, the position after its line feed in the text
// as it was. A lone CR is left alone: it may be the CR of a break already marked. afterCr: the
// text follows a CR, so a line feed at its start has one.
QString crLfText(const QString &text, std::vector<qsizetype> *added, bool afterCr = false) {
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' && (i == 0 ? !afterCr : text[i - 1] != u'\r')) {
            if (added)
                added->push_back(i + 1);
            out += u'\r';
        }
        out += c;
    }
    return out;
}

} // namespace

void normaliseLineBreaks(SheetData &data) {
    const int words = std::clamp<int>(data.SeguentParaula - 1, 0, MaxHiddenWords);
    for (int i = 1; i <= words; ++i) {
        const qint64 at = data.Punters[i];
        const bool afterCr = at > 0 && at <= data.Textes.size() && data.Textes[at - 1] == u'\r';
        if (hasLoneLineFeed(data.Paraules[i]))
            data.Paraules[i] = crLfText(data.Paraules[i], nullptr, afterCr);
    }
    if (!hasLoneLineFeed(data.Textes))
        return;
    std::vector<qsizetype> added;
    const qsizetype length = data.Textes.size();
    data.Textes = crLfText(data.Textes, &added);
    // An offset moves by the CRs added before it; a word that starts with the line feed keeps
    // its offset and gains the CR. One past the text points at nothing, and is written as held.
    for (int i = 1; i <= words; ++i) {
        const qint64 offset = data.Punters[i];
        if (offset < 0 || offset > length)
            continue;
        const auto before = std::upper_bound(added.begin(), added.end(), offset) - added.begin();
        data.Punters[i] = offset + static_cast<qint64>(before);
    }
}

void markLineBreaks(SheetData &data) {
    qint64 left = data.NumSalts;
    if (left <= 0 || !data.Textes.contains(u'\n'))
        return;
    // One scan from the front, marking as it goes: the same as searching from the start for
    // each mark, and without a call per line break.
    char16_t *p = reinterpret_cast<char16_t *>(data.Textes.data());
    char16_t *const end = p + data.Textes.size();
#ifdef __SSE2__
    // Measured by mark/* and write/hidden-text-* in bench/bench_sheet_writers.
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    const __m128i tilde = _mm_set1_epi16(u'~');
    const auto marked = [&](__m128i chars, __m128i found) {
        return _mm_or_si128(_mm_and_si128(found, tilde), _mm_andnot_si128(found, chars));
    };
    // Sixteen at a time while all line feeds of a block, if any, are to be marked.
    while (end - p >= 16 && left >= 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8));
        const __m128i foundLow = _mm_cmpeq_epi16(low, lineFeed);
        const __m128i foundHigh = _mm_cmpeq_epi16(high, lineFeed);
        // One byte a character, FF where a line feed is.
        const __m128i found = _mm_packs_epi16(foundLow, foundHigh);
        if (_mm_movemask_epi8(found) != 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p), marked(low, foundLow));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p + 8), marked(high, foundHigh));
            // Counted in the register: a sum of ones in each half.
            const __m128i sums =
                _mm_sad_epu8(_mm_and_si128(found, _mm_set1_epi8(1)), _mm_setzero_si128());
            left -= _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
        }
        p += 16;
    }
#endif
    for (; p != end && left > 0; ++p) {
        if (*p == u'\n') {
            *p = u'~';
            --left;
        }
    }
}

namespace {

// The record is in range and its text marked: 0 to 100 words.
void printHiddenTextPage(SheetFile &file, const SheetData &data) {
    const int words = data.SeguentParaula - 1;
    const double length = static_cast<double>(data.Textes.size());
    const double height = hiddenTextHeight(length, static_cast<double>(data.NumSalts));
    writePageOpening(file, data, u"<TITLE> Fitxa Text </TITLE>"_s, u"FText.class"_s,
                     realText(height));
    writeNumberParam(file, u"NumParaules"_s, integerText(words));
    writeTextParam(file, u"Textes"_s, data.Textes);
    writeTextParam(file, u"SoFi"_s, data.SoFi);
    writeTextParam(file, u"SoIncorrecte"_s, data.SoIncorrecte);
    for (int i = 1; i <= words; ++i) {
        writeTextParam(file, numberedName(u"Paraules"_s, i), data.Paraules[i]);
        writeNumberParam(file, numberedName(u"Punters"_s, i), integerText(data.Punters[i]));
    }
    writePageClosing(file);
}

} // namespace

Result<void> writeHiddenTextSheet(SheetData &data, const QString &fileName) {
    if (Result<void> checked = checkHiddenTextRecord(data, fileName); !checked)
        return checked;
    normaliseLineBreaks(data);
    markLineBreaks(data);
    return writeSheetFile(fileName, [&](SheetFile &file) { printHiddenTextPage(file, data); });
}

} // namespace fitxes
