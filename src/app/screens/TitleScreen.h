#pragma once

#include "Screen.h"

namespace fitxes {

// TITOL: the start-up screen; a click anywhere on it, or a key, leads on, to the menu.
class TitleScreen final : public Screen {
    Q_OBJECT

public:
    explicit TitleScreen(ScreenContext &context);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void enter();
};

} // namespace fitxes
