#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

namespace fitxes {

// The places, fonts and pictures a window's controls were designed with, laid out again for the
// window's size: scaled down as a whole where the window is smaller than the design, never up,
// and centred in the window.
class DesignLayout final {
public:
    // Room kept free around the controls, in pixels.
    static constexpr int Margin = 16;

    // Takes what the controls have now as their design.
    void take(QWidget *window);
    bool isTaken() const { return m_taken; }
    // Lays the window's controls out for its size; gives the scale used, 1 at most.
    double layOut(QWidget *window);

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect place;
        bool inWindow = false;
        std::optional<QFont> font;
        std::optional<QPixmap> picture;
    };

    bool m_taken = false;
    std::vector<Control> m_controls;
    QFont m_windowFont;
    QRect m_content;
};

} // namespace fitxes
