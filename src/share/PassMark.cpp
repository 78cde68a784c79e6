#include "PassMark.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// A pasted page of text would take a message box seconds to lay out.
QString shortened(QStringView text) {
    constexpr qsizetype Longest = 40;
    return text.size() <= Longest ? text.toString() : text.left(Longest).toString() + u'…';
}

} // namespace

Result<PassMark> parsePassMark(QStringView typed) {
    const QStringView text = typed.trimmed();
    if (text.isEmpty())
        return PassMark();
    const Failure refused{
        u"El percentatge d'encerts per aprovar «%1» no és vàlid: ha de ser un nombre enter de %2 a "
        u"%3, o buit si no n'hi ha cap."_s.arg(shortened(text))
            .arg(MinPassMark)
            .arg(MaxPassMark),
        FailureKind::Record,
        {}};
    int mark = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return refused;
        // Past the range already: a run of digits too long for an int is refused, not wrapped.
        mark = mark * 10 + (c.unicode() - u'0');
        if (mark > MaxPassMark)
            return refused;
    }
    return PassMark(mark);
}

Result<void> checkPassMark(PassMark mark) {
    if (mark && (*mark < MinPassMark || *mark > MaxPassMark)) {
        return Failure{u"El percentatge d'encerts per aprovar ha de ser de %1 a %2, i és %3."_s
                           .arg(MinPassMark)
                           .arg(MaxPassMark)
                           .arg(*mark),
                       FailureKind::Record,
                       {}};
    }
    return {};
}

} // namespace fitxes
