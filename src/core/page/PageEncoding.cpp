#include "PageEncoding.h"

#include "Windows1252Table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace fitxes {

namespace {

// The entity that stands for a markup character, or nothing for any other character.
constexpr std::string_view markupEntity(char16_t c) {
    switch (c) {
    case u'&':
        return "&amp;";
    case u'"':
        return "&quot;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    default:
        return {};
    }
}

// The longest piece that stands for one character: "&#1114111;".
constexpr qsizetype LongestReference = 10;

// What a character below U+0100 becomes, padded to eight bytes so that it is copied whole,
// whatever its length: itself, an entity, or the reference of one of 80 to 9F.
struct LatinPiece final {
    char bytes[7];
    std::uint8_t length;
};

template<bool Escape> constexpr std::array<LatinPiece, 0x100> latinPieces() {
    std::array<LatinPiece, 0x100> pieces{};
    for (std::size_t c = 0; c < pieces.size(); ++c) {
        LatinPiece &piece = pieces[c];
        if (c >= 0x80 && c <= 0x9F) {
            const char reference[] = {'&', '#', '1', char('0' + c / 10 % 10), char('0' + c % 10),
                                      ';'};
            std::copy(std::begin(reference), std::end(reference), piece.bytes);
            piece.length = sizeof reference;
            continue;
        }
        const std::string_view entity = Escape ? markupEntity(char16_t(c)) : std::string_view();
        if (entity.empty()) {
            piece.bytes[0] = static_cast<char>(c);
            piece.length = 1;
            continue;
        }
        std::copy(entity.begin(), entity.end(), piece.bytes);
        piece.length = static_cast<std::uint8_t>(entity.size());
    }
    return pieces;
}

template<bool Escape> constexpr std::array<LatinPiece, 0x100> LatinPieces = latinPieces<Escape>();

// The characters above U+00FF that have a byte among 80 to 9F lie in two short ranges; for each
// character of a range, its byte or 0.
template<char16_t First, char16_t Last>
constexpr std::array<char, Last - First + 1> specialBytes() {
    std::array<char, Last - First + 1> bytes{};
    for (std::size_t i = 0; i < Windows1252Block80.size(); ++i) {
        const char16_t c = Windows1252Block80[i];
        if (c > 0xFF && c >= First && c <= Last)
            bytes[c - First] = static_cast<char>(0x80 + i);
    }
    return bytes;
}

constexpr char16_t LatinExtendedFirst = 0x0152;
constexpr char16_t LatinExtendedLast = 0x02DC;
constexpr char16_t PunctuationFirst = 0x2013;
constexpr char16_t PunctuationLast = 0x2122;
constexpr auto LatinExtendedBytes = specialBytes<LatinExtendedFirst, LatinExtendedLast>();
constexpr auto PunctuationBytes = specialBytes<PunctuationFirst, PunctuationLast>();

// The byte among 80 to 9F that stands for a character above U+00FF, or 0.
char specialByte(char16_t c) {
    if (unsigned(c - LatinExtendedFirst) <= unsigned(LatinExtendedLast - LatinExtendedFirst))
        return LatinExtendedBytes[c - LatinExtendedFirst];
    if (unsigned(c - PunctuationFirst) <= unsigned(PunctuationLast - PunctuationFirst))
        return PunctuationBytes[c - PunctuationFirst];
    return '\0';
}

// "&#" digits ";" of every code unit, padded with zeros to eight bytes. A text of references,
// Cyrillic or Chinese, is then copied eight bytes a character instead of worked out digit by
// digit. Built on first use; it takes 512 KiB.
struct BmpReferences final {
    BmpReferences() {
        for (std::uint32_t c = 0; c < std::size(bytes); ++c) {
            char reference[8] = {'&', '#'};
            *std::to_chars(reference + 2, reference + 7, c).ptr = ';';
            std::memcpy(&bytes[c], reference, sizeof reference);
        }
    }
    std::uint64_t bytes[0x10000];
};

const BmpReferences &bmpReferences() {
    static const BmpReferences references;
    return references;
}

// Four digits of each number below 10000, with its leading zeros: "0042" for 42.
struct FourDigits final {
    char digits[4];
};

constexpr std::array<FourDigits, 10000> FourDigitNumbers = [] {
    std::array<FourDigits, 10000> numbers{};
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        numbers[n] = {{static_cast<char>('0' + n / 1000), static_cast<char>('0' + n / 100 % 10),
                       static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}};
    }
    return numbers;
}();

// Writes the reference of a code point above the BMP, five to seven digits, and returns its
// end; there must be room for LongestReference bytes. The seven digits with leading zeros are
// put together in a register from two entries of the table and the zeros shifted out: no loop
// and no branch on the number of digits.
char *putLongReference(char *p, char32_t codePoint) {
    const int digits = 5 + (codePoint >= 100000) + (codePoint >= 1000000);
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t high = 0;
        std::uint32_t low = 0;
        std::memcpy(&high, FourDigitNumbers[codePoint / 10000].digits, 4); // at most 111
        std::memcpy(&low, FourDigitNumbers[codePoint % 10000].digits, 4);
        // Byte 0 the first of the seven digits, byte 7 the ';'.
        const std::uint64_t padded =
            std::uint64_t{high} >> 8 | std::uint64_t{low} << 24 | std::uint64_t{';'} << 56;
        const std::uint64_t reference = padded >> (8 * (7 - digits));
        p[0] = '&';
        p[1] = '#';
        std::memcpy(p + 2, &reference, sizeof reference);
    } else {
        p[0] = '&';
        p[1] = '#';
        *std::to_chars(p + 2, p + 2 + digits, static_cast<std::uint32_t>(codePoint)).ptr = ';';
    }
    return p + 3 + digits;
}

} // namespace

QString escapeMarkup(const QString &text) {
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = begin + text.size();
    const char16_t *p = begin;
    while (p != end && markupEntity(*p).empty())
        ++p;
    if (p == end)
        return text;

    QString escaped;
    escaped.reserve(text.size() + text.size() / 8 + 8);
    escaped.append(QStringView(begin, p));
    for (; p != end; ++p) {
        if (const std::string_view entity = markupEntity(*p); !entity.empty())
            escaped.append(QLatin1StringView(entity.data(), qsizetype(entity.size())));
        else
            escaped.append(QChar(*p));
    }
    return escaped;
}

namespace {

// Measured in bench/bench_sheet_writers (Release build): encode/* beside encode-plain/*, the plain
// loop, for each sort of text, and write/* beside plain-replace/* for whole sheets. The fast
// path pays on write/hidden-text-16MiB, the back-off and the reference table on
// write/hidden-text-cyrillic-1MiB, and no text is slower than the plain loop.
// Windows-1252, one byte a character, optionally with & " < > as entities on the way.
template<bool Escape> qsizetype appendEncoded(QByteArray &out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *base = out.data();
    char *limit = base + out.size();
    char *p = base + start;

    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    const std::uint64_t *references = nullptr; // taken at the first reference
    // Before a block that may hold pieces longer than one byte: room for each of its characters
    // to take the longest, and one byte for each character after it. The encoded part at least
    // doubles each time, so a text of references grows the buffer a few times, not once a
    // character.
    const auto makeRoom = [&](qsizetype block) {
        const qsizetype wanted = block * LongestReference + (end - in - block);
        if (limit - p >= wanted)
            return;
        const qsizetype written = p - base;
        out.resize(std::max(written + wanted, start + 2 * (out.size() - start)));
        base = out.data();
        limit = base + out.size();
        p = base + written;
    };
    // Characters the one-by-one loop takes before the fast path tries again. It doubles each
    // time the fast path fails at once, so a text of markup or of references pays for a few
    // tries, not one every sixteen characters.
    qsizetype slowBlock = 16;
    while (in != end) {
#ifdef __SSE2__
        const char16_t *const fastStart = in;
        // Sixteen characters at a time while each is its own byte: below U+0100 and outside
        // U+0080..U+009F. That is the bulk of any Catalan text.
        const __m128i highByte = _mm_set1_epi16(static_cast<short>(0xFF00));
        const __m128i controlBlock = _mm_set1_epi16(static_cast<short>(0xFFE0));
        const __m128i controlStart = _mm_set1_epi16(0x0080);
        const auto ownBytes = [&](__m128i chars) {
            const __m128i narrow =
                _mm_cmpeq_epi16(_mm_and_si128(chars, highByte), _mm_setzero_si128());
            const __m128i control =
                _mm_cmpeq_epi16(_mm_and_si128(chars, controlBlock), controlStart);
            return _mm_andnot_si128(control, narrow);
        };
        while (end - in >= 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 8));
            if (_mm_movemask_epi8(_mm_and_si128(ownBytes(low), ownBytes(high))) != 0xFFFF)
                break;
            const __m128i bytes = _mm_packus_epi16(low, high);
            if constexpr (Escape) {
                const __m128i markup =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))),
                                 _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')),
                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'))));
                if (_mm_movemask_epi8(markup) != 0)
                    break;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p), bytes);
            in += 16;
            p += 16;
        }
        if (in == end)
            break;
        slowBlock = in == fastStart ? std::min<qsizetype>(2 * slowBlock, 4096) : 16;
#endif
        // The block that stopped the fast path goes one by one, then the fast path tries again.
        // One more character for the low half of a pair that ends the block.
        const char16_t *const blockEnd = in + std::min<qsizetype>(slowBlock, end - in);
        makeRoom(std::min<qsizetype>(slowBlock + 1, end - in));
        while (in < blockEnd) {
            const char16_t c = *in++;
            if (c < 0x100) {
                const LatinPiece &piece = LatinPieces<Escape>[c];
                std::memcpy(p, piece.bytes, sizeof piece);
                p += piece.length;
                continue;
            }
            char32_t codePoint = c;
            if (QChar::isSurrogate(c)) {
                // Half a pair has no reference of its own.
                codePoint = 0xFFFD;
                if (QChar::isHighSurrogate(c) && in != end && QChar::isLowSurrogate(*in))
                    codePoint = QChar::surrogateToUcs4(c, *in++);
            } else if (const char byte = specialByte(c)) {
                *p++ = byte;
                continue;
            }
            if (codePoint > 0xFFFF) {
                p = putLongReference(p, codePoint);
                continue;
            }
            if (!references)
                references = bmpReferences().bytes;
            std::memcpy(p, &references[codePoint], 8);
            // "&#", three to five digits (the code point is at least 256), ";". Worked out with
            // carries, not comparisons, which the compiler may turn into branches that a text
            // mixing scripts mispredicts.
            p += 6 + ((codePoint + (0x10000 - 1000)) >> 16) +
                 ((codePoint + (0x10000 - 10000)) >> 16);
        }
    }
    out.resize(p - base);
    return out.size() - start;
}

} // namespace

qsizetype appendWindows1252(QByteArray &out, QStringView text) {
    return appendEncoded<false>(out, text);
}

qsizetype appendEscapedWindows1252(QByteArray &out, QStringView text) {
    return appendEncoded<true>(out, text);
}

} // namespace fitxes
