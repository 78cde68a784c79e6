/*
 * Runs the caller's writer in a loop that ends with a written sheet or an empty answer from the
 * user. The name returned is the one that worked, which may differ from the one passed in.
 */
#include "shell/SheetSaver.h"

#include "shell/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

std::optional<QString> saveSheet(Dialogs &dialogs, const QString &fileName,
                                 const SheetWriter &write) {
    QString name = fileName;
    for (;;) {
        const WriteResult failure = write(name);
        if (!failure)
            return name;
        dialogs.showMessage(u"No s'ha pogut desar la fitxa al fitxer "_s + name + u" : "_s +
                            failure->reason);
        name = dialogs.askText(u"Quin nom vols donar al fitxer de la fitxa ?"_s, u"DEMANAR NOM"_s,
                               name);
        // An empty answer gives up without another write.
        if (name.isEmpty())
            return std::nullopt;
    }
}

} // namespace fitxes
