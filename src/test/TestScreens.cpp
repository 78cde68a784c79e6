#include "shell/ScreenCatalog.h"

namespace fitxes {

void registerTestScreens(ScreenContext &)
{
}

} // namespace fitxes
