/*
 * Runs one export asked for on the command line: the mark is parsed, the player is found, and then
 * one of two exporters writes the file. The first step that fails prints its reason and gives exit
 * code 1, so nothing is exported without a valid mark and a player.
 */
#include "ShareCommand.h"

#include "Console.h"
#include "PassMark.h"
#include "PlayerLocation.h"
#include "SheetShare.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

int runShareExport(const CommandLine &line, const QString &programFolder) {
    // A mark not given is parsed as an empty text, so both cases take the same path.
    const Result<PassMark> mark = parsePassMark(line.passMark.value_or(QString()));
    if (!mark) {
        printError(mark.error().reason);
        return 1;
    }
    const Result<QString> player = findPlayer(programFolder);
    if (!player) {
        printError(player.error().reason);
        return 1;
    }
    // Media from outside the sheet's folder go in, each named in a warning: nobody is asked.
    const OutsideMedia outside = OutsideMedia::everyNamed();
    const ShareOutcome outcome =
        line.action == CommandLine::Action::ExportScorm
            ? exportScormPackage(*line.sheet, *player, line.output, *mark, outside)
            : exportOnePage(*line.sheet, *player, line.output, outside);
    return printOutcome(outcome) ? 0 : 1;
}

bool printOutcome(const ShareOutcome &outcome) {
    for (const QString &warning : outcome.warnings)
        printError(u"Avís: "_s + warning);
    if (!outcome.written)
        printError(outcome.written.error().reason);
    return outcome.written.has_value();
}

} // namespace fitxes
