#pragma once

#include <QPointer>
#include <QWidget>

namespace fitxes {

// A ring around the control that has the focus in its window, so that the focus is in plain
// sight on every kind of control, whatever the style draws: 2 px in the design's dark blue, or
// in the banner's yellow on a dark window. It takes no clicks and no focus.
class FocusRing final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 2;

    explicit FocusRing(QWidget *window);

    // Follows the focused control to its place, as after the window was laid out anew.
    void refresh();
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWidget *control);

    QPointer<QWidget> m_control;
};

} // namespace fitxes
