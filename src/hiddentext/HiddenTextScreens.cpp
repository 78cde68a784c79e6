#include "shell/ScreenCatalog.h"

namespace fitxes {

void registerHiddenTextScreens(ScreenContext &)
{
}

} // namespace fitxes
