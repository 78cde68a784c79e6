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
    if (!context.editing)
        return std::nullopt;
    const SheetReading reading = readSheetFile(path);
    if (!reading.sheet) {
        context.dialogs.showMessage(reading.error);
        return std::nullopt;
    }
    if (!reading.sheet->warnings.isEmpty())
        context.dialogs.showMessage(reading.sheet->warnings.join(u'\n'));
    context.editing->begin(reading.sheet->data);
    return generalDataScreen(reading.sheet->kind);
}

} // namespace fitxes
