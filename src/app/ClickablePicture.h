#pragma once

#include <QLabel>

namespace fitxes {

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
