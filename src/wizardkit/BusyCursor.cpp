/*
 * Pushes a wait cursor onto Qt's override stack on construction and pops it on destruction.
 */
#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace fitxes {

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace fitxes
