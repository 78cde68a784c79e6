#include "SheetShare.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

SheetInspection inspectSheet(const QString &) {
    return {std::nullopt, u"Encara no es pot compartir una fitxa."_s};
}

ShareOutcome exportOnePage(const QString &, const QString &, const QString &) {
    return {false, {}, {}, u"Encara no es pot compartir una fitxa."_s};
}

ShareOutcome exportScormPackage(const QString &, const QString &, const QString &, PassMark) {
    return {false, {}, {}, u"Encara no es pot compartir una fitxa."_s};
}

ShareOutcome writePreviewPage(const QString &, const QString &, const QString &) {
    return {false, {}, {}, u"Encara no es pot compartir una fitxa."_s};
}

} // namespace fitxes
