#pragma once

namespace fitxes {

struct ScreenContext;
class SheetSharing;

// Makes every screen of the program known to the context's navigator: the title, the menu,
// the share screen and the three wizards.
void registerAllScreens(ScreenContext &context, SheetSharing &sharing);

} // namespace fitxes
