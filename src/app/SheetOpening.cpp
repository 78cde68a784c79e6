/*
 * Reads a sheet, reports problems through the dialogs and starts the edit session before returning
 * the wizard's first screen, so the data is in place when the caller moves there.
 */
#include "SheetOpening.h"

#include "Dialogs.h"
#include "EditSession.h"
#include "ProgramScreenNames.h"
#include "SheetReader.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

QString generalDataScreen(SheetKind kind) {
    switch (kind) {
    case SheetKind::Relations:
        return screens::EntrarGeneralRelacions;
    case SheetKind::Test:
        return screens::EntrarGeneralTest;
    case SheetKind::HiddenText:
        return screens::EntrarGeneralText;
    }
    return {};
}

} // namespace

std::optional<QString> openSheetForEditing(ScreenContext &context, const QString &path) {
    // Without an edit session nothing is read and no message appears.
    if (!context.editing)
        return std::nullopt;
    const Result<OpenedSheet> reading = readSheetFile(path);
    if (!reading) {
        context.dialogs.showMessage(reading.error().reason);
        return std::nullopt;
    }
    // Warnings do not stop the opening: they are joined, one to a line, in a single message.
    if (!reading->warnings.isEmpty())
        context.dialogs.showMessage(reading->warnings.join(u'\n'));
    context.editing->begin(reading->data);
    return generalDataScreen(reading->kind);
}

} // namespace fitxes
