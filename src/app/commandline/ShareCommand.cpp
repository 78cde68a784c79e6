#include "ShareCommand.h"

#include "PlayerLocation.h"
#include "SheetShare.h"

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The mark as typed, or nothing and the reason.
bool readPassMark(const std::optional<QString> &typed, PassMark &mark) {
    if (!typed)
        return true;
    bool isNumber = false;
    const int value = typed->trimmed().toInt(&isNumber);
    if (!isNumber || value < MinPassMark || value > MaxPassMark) {
        printError(
            u"La nota per aprovar (--pass-mark) ha de ser un nombre enter de %1 a %2, i és «%3»."_s
                .arg(MinPassMark)
                .arg(MaxPassMark)
                .arg(*typed));
        return false;
    }
    mark = value;
    return true;
}

} // namespace

int runShareExport(const CommandLine &line, const QString &programFolder) {
    PassMark mark;
    if (!readPassMark(line.passMark, mark))
        return 1;
    const Result<QString> player = findPlayer(programFolder);
    if (!player) {
        printError(player.error().reason);
        return 1;
    }
    // Media from outside the sheet's folder go in, each named in a warning: nobody is asked.
    const OutsideMedia outside = OutsideMedia::everyNamed();
    const ShareOutcome outcome =
        line.action == CommandLine::Action::ExportScorm
            ? exportScormPackage(line.sheet, *player, line.output, mark, outside)
            : exportOnePage(line.sheet, *player, line.output, outside);
    return printOutcome(outcome) ? 0 : 1;
}

void printError(const QString &text) {
    // Whole, whatever it holds: a NUL would end a C string, and the rest of the line with it.
    const QByteArray line = (QString(text).replace(QChar(u'\0'), u"\\0"_s) + u'\n').toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

bool printOutcome(const ShareOutcome &outcome) {
    for (const QString &warning : outcome.warnings)
        printError(u"Avís: "_s + warning);
    if (!outcome.written)
        printError(outcome.written.error().reason);
    return outcome.written.has_value();
}

} // namespace fitxes
