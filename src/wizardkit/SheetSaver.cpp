#include "SheetSaver.h"

#include "Dialogs.h"
#include "ScreenContext.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// A message box lays a text of a million characters out for seconds; a pasted name that long
// is shown by its two ends.
constexpr qsizetype LongestNameShown = 300;

QString nameForMessage(const QString &name) {
    if (name.size() <= LongestNameShown)
        return name;
    const qsizetype end = LongestNameShown / 2;
    return name.left(end) + u'…' + name.right(end);
}

} // namespace

std::optional<QString> saveSheet(Dialogs &dialogs, const QString &fileName,
                                 const SheetWriter &write) {
    QString name = fileName;
    for (;;) {
        const WriteResult failure = write(name);
        if (!failure)
            return name;
        dialogs.showMessage(u"No s'ha pogut desar la fitxa al fitxer "_s + nameForMessage(name) +
                            u" : "_s + failure->reason);
        name = dialogs.askText(u"Quin nom vols donar al fitxer de la fitxa ?"_s, u"DEMANAR NOM"_s,
                               name);
        if (name.isEmpty())
            return std::nullopt;
    }
}

std::optional<QString> saveSheet(ScreenContext &context, const QString &fileName,
                                 const SheetWriter &write) {
    std::optional<QString> written = saveSheet(context.dialogs, fileName, write);
    if (written)
        context.savedSheet = QFileInfo(*written).absoluteFilePath();
    return written;
}

} // namespace fitxes
