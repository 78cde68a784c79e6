#pragma once

#include <QLabel>

class QKeyEvent;

namespace fitxes {

// Space or Enter, not held down: a press, as on a focused push button.
bool isPressKey(const QKeyEvent &event);

// A picture box that reacts to a click, and to Space or Enter when it has the focus.
class ClickablePicture final : public QLabel {
    Q_OBJECT

public:
    explicit ClickablePicture(QWidget *parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace fitxes
