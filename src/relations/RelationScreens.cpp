#include "shell/ScreenCatalog.h"

namespace fitxes {

void registerRelationScreens(ScreenContext &)
{
}

} // namespace fitxes
