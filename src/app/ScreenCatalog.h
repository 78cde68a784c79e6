#pragma once

namespace fitxes {

struct ScreenContext;

// Makes every screen of the program known to the context's navigator: the title, the menu and
// the three wizards.
void registerAllScreens(ScreenContext &context);

} // namespace fitxes
