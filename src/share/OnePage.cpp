/*
 * Turns the player's folder and one sheet with its media into a single HTML page, returned as byte
 * pieces to be joined in order. buildOnePage reads index.html, has a PlayerInliner put the
 * referenced scripts and style sheets into the text, then sets the policy and title and splits the
 * page at the end of the head to place the data block there. The inliner gathers a hash for each
 * piece it inlines, so its policy() is complete only after both replacement passes.
 */
#include "OnePage.h"

#include "ByteSize.h"
#include "RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

constexpr qint64 MaxPlayerFileBytes = 16 * MiB;

// A JSON string that cannot end the block it sits in: no "<", and no line separators that
// older script parsers took for line ends.
void appendJsonString(QByteArray &out, const QString &text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == u'"' || u == u'\\') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u < 0x20 || u == u'<' || u == u'>' || u == u'&' || u == 0x2028 || u == 0x2029) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += Hex[(u >> shift) & 15];
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            // A surrogate pair goes out as the one character it is.
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                                             text.at(i + 1).isLowSurrogate()
                                         ? 2
                                         : 1;
            out += QStringView(text).sliced(i, length).toUtf8();
            // The loop adds one itself, so a pair moves i by two in all and its low half is not
            // written again.
            i += length - 1;
        }
    }
    out += '"';
}

// The pieces alternate between JSON text and base64, which needs no escaping. With one medium
// there are five: the text up to the sheet, the sheet, the text up to the medium's bytes, those
// bytes, and the closing text. Each further medium adds two.
void appendDataBlock(QByteArrayList &parts, const PageContent &content) {
    QByteArray head = "<script type=\"application/json\" id=\"";
    head += QString::fromUtf16(BundleElementId).toUtf8();
    head += "\">{\"format\":1,\"name\":";
    appendJsonString(head, content.sheetName);
    head += ",\"passMark\":";
    head += content.passMark ? QByteArray::number(*content.passMark) : QByteArray("null");
    head += ",\"sheet\":\"";
    parts.append(std::move(head));
    parts.append(content.sheetBytes.toBase64());
    QByteArray between = "\",\"media\":[";
    bool first = true;
    for (const PageContent::Medium &medium : content.media) {
        if (!first)
            between += ',';
        first = false;
        between += "{\"path\":";
        appendJsonString(between, medium.path);
        between += ",\"bytes\":\"";
        parts.append(std::move(between));
        parts.append(medium.bytes.toBase64());
        // Gives the moved-from buffer a known value again: the quote and brace that close this
        // medium. The next medium or the end of the list is appended to it.
        between = "\"}";
    }
    between += "]}</script>\n";
    parts.append(std::move(between));
}

// The HTML parser hands a script or style its text with line ends made LF, and the hash of
// what it hands over is what the policy must allow.
QString parsedText(QString text) {
    // Pairs go first: the other way round, "\r\n" would turn into two line ends.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

// An inlined script must not end its element early, nor open the parser's escaped state.
QString scriptSafe(QString code) {
    // A backslash goes in before the slash, and the captured word keeps its case: "</SCRIPT"
    // becomes "<\/SCRIPT", which a JavaScript string literal reads as the same text.
    static const QRegularExpression end(u"</(script)"_s, QRegularExpression::CaseInsensitiveOption);
    code.replace(end, u"<\\/\\1"_s);
    code.replace(u"<!--"_s, u"<\\!--"_s);
    return code;
}

QString styleSafe(QString css) {
    static const QRegularExpression end(u"</(style)"_s, QRegularExpression::CaseInsensitiveOption);
    css.replace(end, u"<\\/\\1"_s);
    return css;
}

// Gives a policy source in the quoted form that Content-Security-Policy asks for. The hash is
// taken over UTF-8, the encoding buildOnePage writes the page in.
QString hashSource(const QString &text) {
    return u"'sha256-"_s +
           QString::fromLatin1(
               QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64()) +
           u"'"_s;
}

// The value of one attribute from the raw text of a tag, or empty when it is missing. The name
// must stand at the start or after a blank, so asking for src does not find data-src.
QString attribute(const QString &attributes, QStringView name) {
    const QRegularExpression pattern(
        u"(?:^|\\s)%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"_s.arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(attributes);
    if (!match.hasMatch())
        return {};
    // Only one group takes part in a match: double quoted, single quoted or bare. The others
    // report a start of -1.
    for (int i = 1; i <= 3; ++i) {
        if (match.capturedStart(i) >= 0)
            return match.captured(i);
    }
    return {};
}

// Holds what gathers over one page: the hashes of the inlined code and the last error. Each page
// needs a new one, or its policy would also allow the code of the page before.
class PlayerInliner final {
public:
    explicit PlayerInliner(QString folder)
        : m_folder(std::move(folder)) {}

    // The file of the player's folder that a reference names, or nothing and the error.
    std::optional<QString> read(const QString &reference) {
        // Cleaned before it is checked: "js/../app.js" becomes "app.js" and is accepted, while
        // "js/../../app.js" becomes "../app.js" and is refused. The colon test turns away URLs
        // with a scheme and drive letters.
        const QString relative = QDir::cleanPath(reference);
        if (reference.contains(u':') || QDir::isAbsolutePath(relative) ||
            relative.startsWith(u".."_s)) {
            m_error =
                u"El reproductor de «%1» fa servir «%2», que no és dins la seva carpeta."_s.arg(
                    shownPath(m_folder), reference);
            return std::nullopt;
        }
        const QString path = QDir(m_folder).filePath(relative);
        Result<RegularFile> file = RegularFile::open(path);
        Result<QByteArray> bytes =
            file ? file->readAtMost(MaxPlayerFileBytes) : Result<QByteArray>(file.error());
        if (!bytes || bytes->size() > MaxPlayerFileBytes) {
            m_error = u"El reproductor de «%1» està incomplet: no es pot llegir «%2»."_s.arg(
                shownPath(m_folder), shownPath(path));
            return std::nullopt;
        }
        return parsedText(QString::fromUtf8(*bytes));
    }

    // Replaces each match of pattern by what inline() makes of its attributes.
    template<typename Inline>
    bool replaceAll(QString &page, const QRegularExpression &pattern, Inline inline_) {
        // The page is built anew in out and moved back at the end, so a failed replacement leaves
        // it as it was, and text just put in is not searched again in the same pass.
        QString out;
        qsizetype from = 0;
        auto matches = pattern.globalMatch(page);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const std::optional<QString> replacement = inline_(match.captured(1));
            if (!replacement)
                return false;
            out += QStringView(page).mid(from, match.capturedStart() - from);
            out += *replacement;
            from = match.capturedEnd();
        }
        out += QStringView(page).mid(from);
        page = std::move(out);
        return true;
    }

    // <script src=…></script> as an inline script; nothing when its file cannot be read.
    std::optional<QString> inlineScript(const QString &attributes) {
        const QString source = attribute(attributes, u"src");
        if (source.isEmpty()) {
            m_error =
                u"El reproductor de «%1» té un <script> sense fitxer."_s.arg(shownPath(m_folder));
            return std::nullopt;
        }
        const std::optional<QString> code = read(source);
        if (!code)
            return std::nullopt;
        const QString safe = scriptSafe(*code);
        // The hash covers the text exactly as it stands between the tags, so nothing, not even a
        // line end, may be added around it below.
        m_scriptHashes.append(hashSource(safe));
        return u"<script>"_s + safe + u"</script>"_s;
    }

    // <link rel=stylesheet href=…> as an inline style; any other link as it was.
    std::optional<QString> inlineStyle(const QString &attributes) {
        if (attribute(attributes, u"rel").compare(u"stylesheet"_s, Qt::CaseInsensitive) != 0)
            return u"<link"_s + attributes + u">"_s;
        const std::optional<QString> css = read(attribute(attributes, u"href"));
        if (!css)
            return std::nullopt;
        const QString safe = styleSafe(*css);
        m_styleHashes.append(hashSource(safe));
        return u"<style>"_s + safe + u"</style>"_s;
    }

    // No network at all, no form or base address to reach one; the inlined code by its hashes;
    // media from the page's own data only.
    QString policy() const {
        const auto allowed = [](const QStringList &hashes) {
            return hashes.isEmpty() ? u"'none'"_s : hashes.join(u' ');
        };
        return u"<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
               u"script-src %1; style-src %2; img-src data: blob:; media-src data: blob:; "
               u"base-uri 'none'; form-action 'none'\">"_s.arg(allowed(m_scriptHashes),
                                                               allowed(m_styleHashes));
    }

    QString error() const { return m_error; }

private:
    QString m_folder;
    QString m_error;
    QStringList m_scriptHashes;
    QStringList m_styleHashes;
};

} // namespace

Result<QByteArrayList> buildOnePage(const QString &playerFolder, const PageContent &content) {
    PlayerInliner inliner(playerFolder);
    const std::optional<QString> index = inliner.read(u"index.html"_s);
    if (!index)
        return Failure{inliner.error(), FailureKind::File, playerFolder};
    QString page = *index;

    // Matches only elements with nothing but blanks between their tags. A script with a body stays
    // as it is and adds no hash to the policy.
    static const QRegularExpression script(u"<script\\b([^>]*)>\\s*</script\\s*>"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression link(u"<link\\b([^>]*)>"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression policy(
        u"<meta\\b[^>]*http-equiv\\s*=\\s*[\"']?content-security-policy[^>]*>\\s*"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression title(u"<title>[^<]*</title>"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression charset(u"<meta\\s+charset\\s*=[^>]*>"_s,
                                            QRegularExpression::CaseInsensitiveOption);

    const bool inlined = inliner.replaceAll(page, script, [&](const QString &found) {
        return inliner.inlineScript(found);
    }) && inliner.replaceAll(page, link, [&](const QString &found) {
        return inliner.inlineStyle(found);
    });
    if (!inlined)
        return Failure{inliner.error(), FailureKind::File, playerFolder};

    // A browser enforces all the policies of a page together, so the player's own could still
    // block the inlined code if it stayed beside the new one.
    page.remove(policy);
    const QString shownTitle = content.title.trimmed().isEmpty() ? u"Fitxes"_s : content.title;
    page.replace(title, u"<title>"_s + shownTitle.toHtmlEscaped() + u"</title>"_s);
    const QString csp = inliner.policy();
    // A policy in a meta element governs only what comes after it, so it goes in early; the
    // charset declaration stays ahead, as browsers look for it near the start of the page.
    const QRegularExpressionMatch charsetAt = charset.match(page);
    if (charsetAt.hasMatch())
        page.insert(charsetAt.capturedEnd(), u"\n"_s + csp);
    else
        page.replace(u"<head>"_s, u"<head>\n"_s + csp, Qt::CaseInsensitive);

    // The cut is made before the text is turned into UTF-8, so headEnd counts UTF-16 units, not
    // bytes.
    const qsizetype headEnd = page.indexOf(u"</head>"_s, 0, Qt::CaseInsensitive);
    if (headEnd < 0)
        return Failure{
            u"El reproductor de «%1» no té un index.html complet."_s.arg(shownPath(playerFolder)),
            FailureKind::File, playerFolder};
    QByteArrayList parts;
    parts.append(QStringView(page).first(headEnd).toUtf8());
    appendDataBlock(parts, content);
    parts.append(QStringView(page).sliced(headEnd).toUtf8());
    return parts;
}

} // namespace fitxes
