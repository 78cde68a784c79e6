#include "SheetPage.h"

#include "SheetFile.h"

#include <QStringView>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

constexpr QStringView HeadingStart = u"<H1><CENTER><B>";
constexpr QStringView HeadingEnd = u"</B></CENTER></H1>";
// The writer's zone move: the title starts after 28 columns and is padded to the next zone.
constexpr qsizetype TitleIndent = 5;

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isSpace(QChar c) {
    return isBlank(c) || c == u'\r' || c == u'\n' || c == u'\f';
}

bool isNameChar(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Whether the tag named name ("PARAM", "/APPLET") starts at the "<" at "at".
bool isTag(QStringView text, qsizetype at, QStringView name) {
    const qsizetype after = at + 1 + name.size();
    if (after > text.size() || !text.mid(at + 1, name.size()).startsWith(name, Qt::CaseInsensitive))
        return false;
    return after == text.size() || !isNameChar(text[after]);
}

qsizetype findTag(QStringView text, QStringView name, qsizetype from) {
    for (qsizetype at = text.indexOf(u'<', from); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (isTag(text, at, name))
            return at;
    }
    return -1;
}

// A line ends at LF, CR LF or a lone CR.
qsizetype lineEnd(QStringView text, qsizetype from) {
    qsizetype at = from;
    while (at < text.size() && text[at] != u'\r' && text[at] != u'\n')
        ++at;
    return at;
}

// Takes off the padding after a title: the blanks that fill up to the next zone start. A
// title's own trailing blanks stay when the padding alone could not reach that far.
QString unpaddedTitle(QStringView padded) {
    qsizetype kept = padded.size();
    while (kept > 0 && padded[kept - 1] == u' ')
        --kept;
    if (padded.size() % SheetFile::ZoneWidth == 0 && padded.size() > kept)
        kept = std::max(kept, padded.size() - SheetFile::ZoneWidth);
    return padded.left(kept).toString();
}

QString readTitle(QStringView line) {
    QStringView inner = line.mid(HeadingStart.size());
    const qsizetype end = inner.lastIndexOf(HeadingEnd, -1, Qt::CaseInsensitive);
    if (end >= 0)
        inner = inner.left(end);
    qsizetype indent = 0;
    while (indent < TitleIndent && indent < inner.size() && inner[indent] == u' ')
        ++indent;
    return unpaddedTitle(inner.mid(indent));
}

// The value of an attribute of the applet tag, as written.
QString readAttribute(QStringView tag, QStringView name) {
    const qsizetype at = tag.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    QStringView rest = tag.mid(at + name.size());
    if (rest.startsWith(u'"')) {
        rest = rest.mid(1);
        const qsizetype close = rest.indexOf(u'"');
        return (close < 0 ? rest : rest.left(close)).toString();
    }
    qsizetype end = 0;
    while (end < rest.size() && !isSpace(rest[end]) && rest[end] != u'>')
        ++end;
    return rest.left(end).toString();
}

// Whether only blanks stand between at and the end of its line or of the group.
bool endsLine(QStringView group, qsizetype at) {
    while (at < group.size() && isBlank(group[at]))
        ++at;
    return at == group.size() || group[at] == u'\n' || group[at] == u'\r';
}

// Past the blanks and the word (NAME, VALUE) with its "=", or -1 when it is not there.
qsizetype afterKeyword(QStringView text, qsizetype at, QStringView word) {
    while (at < text.size() && isSpace(text[at]))
        ++at;
    if (!text.mid(at).startsWith(word, Qt::CaseInsensitive))
        return -1;
    at += word.size();
    while (at < text.size() && isSpace(text[at]))
        ++at;
    if (at >= text.size() || text[at] != u'=')
        return -1;
    ++at;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

struct ParamCut {
    QString name;
    QString value;
    QString problem;
};

// One parameter: group runs from "<PARAM" to the next parameter or the applet's end.
ParamCut cutParam(QStringView group) {
    // A tag without a name holds nothing the sheet asks for, as for the player.
    const qsizetype nameAt = afterKeyword(group, 6, u"NAME");
    if (nameAt < 0)
        return {};
    qsizetype nameEnd = nameAt;
    QStringView name;
    if (nameAt < group.size() && group[nameAt] == u'"') {
        nameEnd = group.indexOf(u'"', nameAt + 1);
        if (nameEnd < 0)
            nameEnd = group.size();
        name = group.mid(nameAt + 1, nameEnd - nameAt - 1);
        ++nameEnd;
    } else {
        while (nameEnd < group.size() && !isSpace(group[nameEnd]) && group[nameEnd] != u'>')
            ++nameEnd;
        name = group.mid(nameAt, nameEnd - nameAt);
    }
    const qsizetype valueAt = afterKeyword(group, nameEnd, u"VALUE");
    if (valueAt < 0 || nameEnd == nameAt)
        return {name.toString(), {}, u"El paràmetre %1 no té valor (VALUE=)."_s.arg(name)};
    if (valueAt < group.size() && group[valueAt] == u'"') {
        // The last "> that ends its line, looked for back to the value's own start only.
        for (qsizetype close = group.lastIndexOf(u"\">"); close > valueAt;
             close = close > valueAt + 1 ? group.lastIndexOf(u"\">", close - 1) : -1) {
            if (endsLine(group, close + 2))
                return {
                    name.toString(), group.mid(valueAt + 1, close - valueAt - 1).toString(), {}};
        }
        return {name.toString(),
                {},
                u"El valor del paràmetre %1 no es tanca amb \"> a final de línia."_s.arg(name)};
    }
    qsizetype end = valueAt;
    while (end < group.size() && !isSpace(group[end]) && group[end] != u'>')
        ++end;
    return {name.toString(), group.mid(valueAt, end - valueAt).toString(), {}};
}

} // namespace

Result<SheetPage> cutSheetPage(const QString &text) {
    const QStringView view(text);
    const qsizetype applet = findTag(view, u"APPLET", 0);
    SheetPage page;
    const qsizetype tagEnd = applet < 0 ? -1 : view.indexOf(u'>', applet);
    const QStringView tag =
        applet < 0 ? QStringView() : view.mid(applet, tagEnd < 0 ? -1 : tagEnd - applet);
    page.appletClass = readAttribute(tag, u"CODE=");
    if (page.appletClass.isEmpty())
        return Failure{
            u"No hi ha cap applet FRelacio, FTest o FText."_s, FailureKind::NotASheet, {}};
    page.heightText = readAttribute(tag, u"height=");
    const qsizetype heading = view.left(applet).indexOf(HeadingStart, 0, Qt::CaseInsensitive);
    if (heading >= 0) {
        page.title = readTitle(view.mid(heading, lineEnd(view, heading) - heading));
        page.hasTitle = true;
    }
    if (tagEnd < 0) {
        page.cutShort = true;
        return page;
    }

    // Each parameter takes the text up to the next one; the values are kept, never the lines.
    qsizetype groupStart = -1;
    for (qsizetype at = view.indexOf(u'<', tagEnd); at >= 0; at = view.indexOf(u'<', at + 1)) {
        const bool param = isTag(view, at, u"PARAM");
        if (!param && !isTag(view, at, u"/APPLET"))
            continue;
        if (groupStart >= 0) {
            ParamCut cut = cutParam(view.mid(groupStart, at - groupStart));
            if (!cut.problem.isEmpty())
                return Failure{cut.problem, FailureKind::Page, {}};
            const QString key = cut.name.toLower();
            if (!key.isEmpty() && !page.values.contains(key))
                page.values.emplace(key, std::move(cut.value));
        }
        if (!param)
            return page;
        groupStart = at;
    }
    page.cutShort = true;
    return page;
}

} // namespace fitxes
