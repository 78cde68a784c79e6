/*
 * Maps each kind of sheet to its Catalan display name; a value outside the enum gives an empty
 * string.
 */
#include "SheetKind.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

QString sheetKindName(SheetKind kind) {
    switch (kind) {
    case SheetKind::Relations:
        return u"Fitxa de Relacions"_s;
    case SheetKind::Test:
        return u"Fitxa Test"_s;
    case SheetKind::HiddenText:
        return u"Fitxa de Text ocult"_s;
    }
    return {};
}

} // namespace fitxes
