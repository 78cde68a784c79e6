#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace fitxes {

class Dialogs;

// The images and sounds a one-file page carried for the sheet taken out of it, until the
// sheet is first saved and they are put beside it.
struct CarriedMedia final {
    struct Medium final {
        // As the sheet writes it, for the messages.
        QString written;
        // Where it goes, relative to the sheet's folder, "/" between names; nothing for nowhere.
        std::optional<QString> place;
        QByteArray bytes;
    };
    // The page they came from, which keeps them whatever happens here.
    QString page;
    QList<Medium> media;
};

// Puts each medium at its place beside the sheet at sheetPath. A file there with the same
// bytes is left alone; one with others is replaced only when the user says so. What could not
// be put there is told in one message, with why.
void placeCarriedMedia(Dialogs &dialogs, const QString &sheetPath, const CarriedMedia &carried);

} // namespace fitxes
