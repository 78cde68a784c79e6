#pragma once

namespace fitxes {

struct ScreenContext;

// Makes every screen of the program known to the context's navigator.
void registerAllScreens(ScreenContext &context);

void registerShellScreens(ScreenContext &context);
void registerRelationScreens(ScreenContext &context);
void registerTestScreens(ScreenContext &context);
void registerHiddenTextScreens(ScreenContext &context);

} // namespace fitxes
