#include "SheetPage.h"

#include <QList>
#include <QStringView>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

constexpr QStringView HeadingStart = u"<H1><CENTER><B>";
constexpr QStringView HeadingEnd = u"</B></CENTER></H1>";
constexpr QStringView ParamStart = u"<PARAM NAME=";
constexpr QStringView AppletEnd = u"</APPLET>";
// The writer's zone move: the title starts after 28 columns and is padded to the next zone.
constexpr qsizetype TitleIndent = 5;
constexpr qsizetype ZoneWidth = 14;

struct Line {
    qsizetype start; // first character
    qsizetype end;   // before its CR LF or LF
    qsizetype next;  // start of the next line
};

QList<Line> splitLines(QStringView text) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype feed = text.indexOf(u'\n', start);
        const qsizetype next = feed < 0 ? text.size() : feed + 1;
        qsizetype end = feed < 0 ? text.size() : feed;
        if (end > start && text[end - 1] == u'\r')
            --end;
        lines.append({start, end, next});
        start = next;
    }
    return lines;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The line from its first non-blank character.
QStringView trimmedStart(QStringView text, const Line &line) {
    qsizetype at = line.start;
    while (at < line.end && isBlank(text[at]))
        ++at;
    return text.mid(at, line.end - at);
}

bool startsWithTag(QStringView line, QStringView tag) {
    return line.startsWith(tag, Qt::CaseInsensitive);
}

// Takes off the padding after a title: the blanks that fill up to the next zone start. A
// title's own trailing blanks stay when the padding alone could not reach that far.
QString unpaddedTitle(QStringView padded) {
    qsizetype kept = padded.size();
    while (kept > 0 && padded[kept - 1] == u' ')
        --kept;
    if (padded.size() % ZoneWidth == 0 && padded.size() > kept)
        kept = std::max(kept, padded.size() - ZoneWidth);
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

QString readAppletClass(QStringView line) {
    const qsizetype code = line.indexOf(u"CODE=", 0, Qt::CaseInsensitive);
    if (code < 0)
        return {};
    QStringView rest = line.mid(code + 5);
    if (rest.startsWith(u'"')) {
        rest = rest.mid(1);
        const qsizetype close = rest.indexOf(u'"');
        return (close < 0 ? rest : rest.left(close)).toString();
    }
    qsizetype end = 0;
    while (end < rest.size() && !isBlank(rest[end]) && rest[end] != u'>')
        ++end;
    return rest.left(end).toString();
}

QString readHeightText(QStringView line) {
    const qsizetype height = line.indexOf(u"height=", 0, Qt::CaseInsensitive);
    if (height < 0)
        return {};
    const QStringView rest = line.mid(height + 7);
    qsizetype end = 0;
    while (end < rest.size() && !isBlank(rest[end]) && rest[end] != u'>')
        ++end;
    return rest.left(end).toString();
}

bool endsLine(QStringView group, qsizetype at) {
    while (at < group.size() && isBlank(group[at]))
        ++at;
    return at == group.size() || group[at] == u'\n' ||
           (group[at] == u'\r' && at + 1 < group.size() && group[at + 1] == u'\n');
}

struct ParamCut {
    QString name;
    QString value;
    QString problem;
};

// One parameter: group runs from "<PARAM NAME=" to the end of its last line.
ParamCut cutParam(QStringView group) {
    QStringView rest = group.mid(ParamStart.size());
    const qsizetype valueAt = rest.indexOf(u" VALUE=", 0, Qt::CaseInsensitive);
    const qsizetype lineEnd = rest.indexOf(u'\n');
    if (valueAt < 0 || (lineEnd >= 0 && valueAt > lineEnd)) {
        const qsizetype nameEnd = rest.indexOf(u'>');
        QStringView name = rest.left(nameEnd < 0 ? rest.size() : nameEnd).trimmed();
        return {name.toString(), {}, u"El paràmetre %1 no té valor (VALUE=)."_s.arg(name)};
    }
    QStringView name = rest.left(valueAt).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    rest = rest.mid(valueAt + 7);
    if (rest.startsWith(u'"')) {
        for (qsizetype close = rest.lastIndexOf(u"\">"); close > 0;
             close = rest.lastIndexOf(u"\">", close - 1)) {
            if (endsLine(rest, close + 2))
                return {name.toString(), rest.mid(1, close - 1).toString(), {}};
        }
        return {name.toString(),
                {},
                u"El valor del paràmetre %1 no es tanca amb \"> a final de línia."_s.arg(name)};
    }
    qsizetype end = 0;
    while (end < rest.size() && !isBlank(rest[end]) && rest[end] != u'>' && rest[end] != u'\r' &&
           rest[end] != u'\n')
        ++end;
    return {name.toString(), rest.left(end).toString(), {}};
}

} // namespace

SheetPageCut cutSheetPage(const QString &text) {
    const QStringView view(text);
    const QList<Line> lines = splitLines(view);

    SheetPage page;
    qsizetype applet = -1;
    for (qsizetype i = 0; i < lines.size() && applet < 0; ++i) {
        const QStringView line = trimmedStart(view, lines[i]);
        if (startsWithTag(line, HeadingStart) && !page.hasTitle) {
            page.title = readTitle(line);
            page.hasTitle = true;
        } else if (startsWithTag(line, u"<APPLET")) {
            applet = i;
            page.appletClass = readAppletClass(line);
            page.heightText = readHeightText(line);
        }
    }
    if (applet < 0 || page.appletClass.isEmpty())
        return {std::nullopt, u"No hi ha cap applet FRelacio, FTest o FText."_s, true};

    // Each parameter line starts a group that takes the lines up to the next boundary.
    qsizetype groupStart = -1;
    const auto closeGroup = [&](qsizetype end) -> QString {
        if (groupStart < 0)
            return {};
        QStringView group = view.mid(groupStart, end - groupStart);
        if (group.endsWith(u'\n'))
            group.chop(1);
        if (group.endsWith(u'\r'))
            group.chop(1);
        groupStart = -1;
        ParamCut cut = cutParam(group);
        if (!cut.problem.isEmpty())
            return cut.problem;
        const QString key = cut.name.toLower();
        if (!page.values.contains(key))
            page.values.insert(key, std::move(cut.value));
        return {};
    };
    for (qsizetype i = applet + 1; i < lines.size(); ++i) {
        const QStringView line = trimmedStart(view, lines[i]);
        const bool param = startsWithTag(line, ParamStart);
        if (!param && !startsWithTag(line, AppletEnd))
            continue;
        const QString problem = closeGroup(lines[i].start);
        if (!problem.isEmpty())
            return {std::nullopt, problem, false};
        if (!param)
            return {std::move(page), {}, false};
        groupStart = lines[i].end - line.size();
    }
    return {std::nullopt, u"La fitxa està tallada: no s'acaba amb </APPLET>."_s, false};
}

} // namespace fitxes
