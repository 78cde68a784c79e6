#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace fitxes {

// Enter in the watched box gives the focus to one fixed control and is not passed on.
class EnterMovesFocus final : public QObject {
    Q_OBJECT

public:
    EnterMovesFocus(QWidget *box, QWidget *target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
};

} // namespace fitxes
