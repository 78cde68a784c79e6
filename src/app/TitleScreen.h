#pragma once

#include "Screen.h"

namespace fitxes {

// TITOL: the start-up screen; only the small picture at the lower right leads on, to the menu.
class TitleScreen final : public Screen {
    Q_OBJECT

public:
    explicit TitleScreen(ScreenContext &context);
};

} // namespace fitxes
