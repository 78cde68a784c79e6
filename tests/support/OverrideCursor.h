#pragma once

#include "Screen.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QObject>
#include <QString>

namespace fitxes::testing {

// The program's override cursor: "wait", "cross", "none", or "other".
inline QString overrideCursorName() {
    const QCursor *cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("none");
    switch (cursor->shape()) {
    case Qt::WaitCursor:
        return QStringLiteral("wait");
    case Qt::CrossCursor:
        return QStringLiteral("cross");
    default:
        return QStringLiteral("other");
    }
}

// The override cursor as each screen appeared, by screen name, while this lives.
class CursorAtShow final : public QObject {
public:
    CursorAtShow() { QCoreApplication::instance()->installEventFilter(this); }

    QHash<QString, QString> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && qobject_cast<Screen *>(watched))
            seen.insert(watched->objectName(), overrideCursorName());
        return false;
    }
};

} // namespace fitxes::testing
