#pragma once

#include "Dialogs.h"

#include <QString>
#include <QStringList>

namespace fitxes {

struct FileDialogSetup final {
    QString title;
    // Each "Description|pattern;pattern" as the screens state it; the first one is chosen when
    // the dialog opens.
    QStringList filters;
};

FileDialogSetup fileDialogSetup(FileDialogPreset preset);
FileDialogSetup fileDialogSetup(SaveDialogPreset preset);

// "Fitxers d'imatge (*.gif;*.jpg)|*.gif;*.jpg" as a Qt name filter that lists the upper-case
// extensions too, so FOTO.JPG is offered on a case-sensitive file system.
QString qtNameFilter(const QString &filter);

} // namespace fitxes
