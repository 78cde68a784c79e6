#pragma once

namespace fitxes {

struct ScreenContext;

// Once the relation sheet is written: offers further copies of it, each under a name the user
// gives and in an order of its own, until the user declines; then closes the element screen
// and returns to the menu.
void offerRelationCopies(ScreenContext &context);

} // namespace fitxes
