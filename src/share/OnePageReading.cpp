/*
 * Recovers the sheet, its media, its name and the pass mark from the data block of an exported
 * page. readPageBundleFile loads the file and hands its bytes to readPageBundle, which has
 * blockText cut out the block and parseBundle read it, with readMedia for the media list. Both
 * parsers share one JsonReader, which moves forward through the page's bytes in place. A page
 * without a block is a success with nothing in it; a block that cannot be read is a failure. The
 * bundle owns its data, so the page's bytes may go once it is returned.
 */
#include "OnePageReading.h"

#include "ByteSize.h"
#include "RegularFile.h"

#include <cmath>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Every page the export can make: its media limit in base64, with the player around them.
constexpr qint64 MaxPageBytes = 704 * MiB;
// Far deeper than the block ever is; a deeper one is no block of ours, and no stack is spent on it.
constexpr int MaxDepth = 64;

// One message for every kind of damage to the block, from a missing end to a missing sheet.
Failure broken(const QString &path) {
    return {u"La pàgina «%1» està malmesa: no se'n pot llegir la fitxa. Torna-la a exportar des "
            u"del programa."_s.arg(shownPath(path)),
            FailureKind::Page, path};
}

// The JSON of the data block, read as a browser's JSON.parse reads it; each read gives nothing
// on text that is no JSON.
class JsonReader final {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit JsonReader(QByteArrayView text)
        : m_text(text) {}

    bool atEnd() {
        skipBlanks();
        return m_at == m_text.size();
    }

    bool take(char c) {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    // Looks without taking, so a caller can choose how to read a value by its first character.
    bool next(char c) {
        skipBlanks();
        return m_at < m_text.size() && m_text[m_at] == c;
    }

    bool nextIsNumber() {
        skipBlanks();
        return m_at < m_text.size() &&
               (m_text[m_at] == '-' || (m_text[m_at] >= '0' && m_text[m_at] <= '9'));
    }

    std::optional<QString> string() {
        if (!take('"'))
            return std::nullopt;
        QString text;
        // run marks where the bytes not yet copied begin. They are decoded in one go at a quote or
        // backslash, which cannot fall inside a UTF-8 character, as the bytes of a longer one are
        // all 0x80 or above. In "a\tb" the first copy is a, escape() adds the tab, and the second
        // copy is b.
        qsizetype run = m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '"' || c == '\\') {
                text += QString::fromUtf8(m_text.sliced(run, m_at - run));
                ++m_at;
                if (c == '"')
                    return text;
                if (!escape(text))
                    return std::nullopt;
                run = m_at;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // JSON wants control characters escaped. Without the cast, a signed char would
                // make each byte from 0x80 up negative, and accented text would end here too.
                return std::nullopt;
            } else {
                ++m_at;
            }
        }
        return std::nullopt;
    }

    // A string of base64 decoded; the media are not copied as text on the way unless escaped.
    std::optional<QByteArray> base64() {
        skipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return std::nullopt;
        const std::string_view rest(m_text.data() + m_at + 1,
                                    static_cast<size_t>(m_text.size() - m_at - 1));
        const size_t end = rest.find_first_of("\"\\");
        QByteArray encoded;
        if (end != std::string_view::npos && rest[end] == '"') {
            // No copy is made: the array only points into the page, which lives on until the
            // decoding below is done.
            encoded = QByteArray::fromRawData(rest.data(), static_cast<qsizetype>(end));
            // end counts from after the opening quote, so 2 more covers both quotes: for "QUJD" it
            // is 4 and the position moves by 6.
            m_at += static_cast<qsizetype>(end) + 2;
        } else {
            // The position is still on the opening quote, so string() reads it from the start; it
            // also refuses a string that has no end.
            const std::optional<QString> text = string();
            if (!text)
                return std::nullopt;
            encoded = text->toLatin1();
        }
        // With this option a character outside the alphabet is an error instead of being passed
        // over, so damaged data does not come out as shorter data.
        QByteArray::FromBase64Result decoded =
            QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return std::move(decoded.decoded);
    }

    std::optional<double> number() {
        skipBlanks();
        const qsizetype start = m_at;
        take('-');
        if (!digits(true))
            return std::nullopt;
        if (take('.') && !digits(false))
            return std::nullopt;
        if (next('e') || next('E')) {
            ++m_at;
            if (!take('+'))
                take('-');
            if (!digits(false))
                return std::nullopt;
        }
        bool ok = false;
        const double value = m_text.sliced(start, m_at - start).toByteArray().toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }

    bool literal(std::string_view word) {
        skipBlanks();
        // substr stops at the end of the text, so a word cut short there just compares unequal. A
        // longer word such as "nullx" passes here, and its rest is refused when the caller looks
        // for a comma or a closing bracket.
        if (std::string_view(m_text.data() + m_at, static_cast<size_t>(m_text.size() - m_at))
                .substr(0, word.size()) != word)
            return false;
        m_at += static_cast<qsizetype>(word.size());
        return true;
    }

    // Any value, read past.
    bool skipValue(int depth = 0) {
        if (depth > MaxDepth)
            return false;
        if (take('{')) {
            if (take('}'))
                return true;
            do {
                if (!string() || !take(':') || !skipValue(depth + 1))
                    return false;
            } while (take(','));
            return take('}');
        }
        if (take('[')) {
            if (take(']'))
                return true;
            // A comma must be followed by another value, so "[1,]" fails.
            do {
                if (!skipValue(depth + 1))
                    return false;
            } while (take(','));
            return take(']');
        }
        if (next('"'))
            return string().has_value();
        return literal("true") || literal("false") || literal("null") || number().has_value();
    }

private:
    void skipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    // At least one digit; a number's whole part has no leading zero.
    bool digits(bool wholePart) {
        // "0" and "10" pass as a whole part and "05" does not, while as a fraction "05" is fine.
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        const qsizetype count = m_at - start;
        return count > 0 && !(wholePart && count > 1 && m_text[start] == '0');
    }

    std::optional<char16_t> hexUnit() {
        if (m_at + 4 > m_text.size())
            return std::nullopt;
        bool ok = false;
        const uint unit = m_text.sliced(m_at, 4).toByteArray().toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        m_at += 4;
        return static_cast<char16_t>(unit);
    }

    // After the backslash; a \u escape gives one UTF-16 unit, as in JavaScript.
    bool escape(QString &text) {
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            text += QLatin1Char(c);
            return true;
        case 'b':
            text += u'\b';
            return true;
        case 'f':
            text += u'\f';
            return true;
        case 'n':
            text += u'\n';
            return true;
        case 'r':
            text += u'\r';
            return true;
        case 't':
            text += u'\t';
            return true;
        case 'u':
            // A character above U+FFFF can come as two escapes in a row; each adds its unit, and
            // side by side they form the surrogate pair.
            if (const std::optional<char16_t> unit = hexUnit()) {
                text += QChar(*unit);
                return true;
            }
            return false;
        default:
            return false;
        }
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

// The media list: entries that are not a path and bytes as strings are left out, as the player
// leaves them; bytes that are no base64 break the block.
bool readMedia(JsonReader &json, QList<PageContent::Medium> &media) {
    if (!json.take('['))
        return false;
    if (json.take(']'))
        return true;
    do {
        if (!json.next('{')) {
            if (!json.skipValue(1))
                return false;
            // In a do-while, continue goes to the condition, so the comma after the skipped entry
            // is still taken.
            continue;
        }
        json.take('{');
        std::optional<QString> path;
        std::optional<QByteArray> bytes;
        if (!json.take('}')) {
            do {
                const std::optional<QString> key = json.string();
                if (!key || !json.take(':'))
                    return false;
                // With a repeated key the last one counts, as in JSON.parse: a later path or bytes
                // that is no string clears the earlier one, so {"path":"a","path":1} leaves the
                // entry without a path.
                if (*key == u"path"_s && json.next('"')) {
                    path = json.string();
                    if (!path)
                        return false;
                } else if (*key == u"bytes"_s && json.next('"')) {
                    bytes = json.base64();
                    if (!bytes)
                        return false;
                } else {
                    if (*key == u"path"_s)
                        path.reset();
                    else if (*key == u"bytes"_s)
                        bytes.reset();
                    if (!json.skipValue(2))
                        return false;
                }
            } while (json.take(','));
            if (!json.take('}'))
                return false;
        }
        if (path && bytes)
            media.append({*path, std::move(*bytes)});
    } while (json.take(','));
    return json.take(']');
}

// Keys may come in any order, and unknown ones are skipped; format is among them, so its value has
// no effect. name and passMark may be missing, but sheet and media must be there.
std::optional<PageBundle> parseBundle(QByteArrayView block) {
    JsonReader json(block);
    if (!json.take('{'))
        return std::nullopt;
    PageBundle bundle;
    bool hasSheet = false;
    bool hasMedia = false;
    if (!json.take('}')) {
        do {
            const std::optional<QString> key = json.string();
            if (!key || !json.take(':'))
                return std::nullopt;
            bool read = true;
            if (*key == u"name"_s) {
                bundle.sheetName.clear();
                if (json.next('"')) {
                    const std::optional<QString> name = json.string();
                    read = name.has_value();
                    bundle.sheetName = name.value_or(QString());
                } else {
                    read = json.skipValue(1);
                }
            } else if (*key == u"passMark"_s) {
                // A whole number from 0 to 100, else none.
                bundle.passMark.reset();
                if (json.nextIsNumber()) {
                    const std::optional<double> mark = json.number();
                    read = mark.has_value();
                    // 50, 50.0 and 5e1 all give 50. A number such as 50.5 or 101 gives no mark,
                    // and the block stays good.
                    if (mark && *mark >= 0 && *mark <= 100 && std::trunc(*mark) == *mark)
                        bundle.passMark = static_cast<int>(*mark);
                } else {
                    read = json.skipValue(1);
                }
            } else if (*key == u"sheet"_s) {
                // Set anew each time: a later sheet that is no string takes back an earlier one,
                // and the check at the end then refuses the block.
                hasSheet = json.next('"');
                if (hasSheet) {
                    std::optional<QByteArray> sheet = json.base64();
                    read = sheet.has_value();
                    bundle.sheetBytes = std::move(sheet).value_or(QByteArray());
                } else {
                    read = json.skipValue(1);
                }
            } else if (*key == u"media"_s) {
                bundle.media.clear();
                hasMedia = json.next('[');
                read = hasMedia ? readMedia(json, bundle.media) : json.skipValue(1);
            } else {
                read = json.skipValue(1);
            }
            if (!read)
                return std::nullopt;
        } while (json.take(','));
        if (!json.take('}'))
            return std::nullopt;
    }
    // Anything but blanks after the closing brace breaks the block. An empty media list is fine; a
    // missing one is not.
    if (!json.atEnd() || !hasSheet || !hasMedia)
        return std::nullopt;
    return bundle;
}

// The block's text, between its tag and the end of the script: the JSON never holds a "<".
std::optional<QByteArrayView> blockText(QByteArrayView page) {
    // Must match byte for byte the tag that appendDataBlock writes, order of attributes included.
    static const QByteArray opening = "<script type=\"application/json\" id=\"" +
                                      QString::fromUtf16(BundleElementId).toUtf8() + "\">";
    const std::string_view text(page.data(), static_cast<size_t>(page.size()));
    const size_t start = text.find(std::string_view(opening.constData(), opening.size()));
    if (start == std::string_view::npos)
        return std::nullopt;
    const size_t from = start + static_cast<size_t>(opening.size());
    const size_t end = text.find("</script>", from);
    // An opening tag without its end gives an empty view, not nothing: parseBundle then fails at
    // the missing brace, and the page counts as damaged instead of as having no block.
    if (end == std::string_view::npos)
        return QByteArrayView();
    return page.sliced(static_cast<qsizetype>(from), static_cast<qsizetype>(end - from));
}

} // namespace

Result<std::optional<PageBundle>> readPageBundle(QByteArrayView page, const QString &path) {
    const std::optional<QByteArrayView> block = blockText(page);
    if (!block)
        return std::optional<PageBundle>();
    std::optional<PageBundle> bundle = parseBundle(*block);
    if (!bundle)
        return broken(path);
    return bundle;
}

Result<std::optional<PageBundle>> readPageBundleFile(const QString &path) {
    const Result<QByteArray> bytes = readWholeFile(
        path, MaxPageBytes,
        {u"El fitxer «%1» és massa gran per ser una pàgina de fitxa."_s.arg(shownPath(path)),
         FailureKind::Page, path});
    if (!bytes)
        return bytes.error();
    return readPageBundle(*bytes, path);
}

} // namespace fitxes
