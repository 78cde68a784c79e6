#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace fitxes {

// Done when a graphical display may be there; otherwise why none can be reached, in Catalan.
// Read from the platform asked for (-platform, QT_QPA_PLATFORM) and the display variables,
// before the application exists.
Result<void> displayReachable(const QStringList &arguments);

// Until the previous handler given back is installed again, a fatal message from Qt, such as a
// display that does not answer, ends the program with our own message and status 1 instead of
// an abort.
QtMessageHandler exitOnDisplayFailure();

} // namespace fitxes
