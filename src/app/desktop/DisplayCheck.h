#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace fitxes {

// Why no graphical display can be reached, in Catalan; empty when one may be there. Read from
// the platform asked for (-platform, QT_QPA_PLATFORM) and the display variables, before the
// application exists.
QString missingDisplay(const QStringList &arguments);

// Until the previous handler given back is installed again, a fatal message from Qt, such as a
// display that does not answer, ends the program with our own message and status 1 instead of
// an abort.
QtMessageHandler exitOnDisplayFailure();

} // namespace fitxes
