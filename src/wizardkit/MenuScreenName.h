#pragma once

#include <QString>

namespace fitxes::screens {

// Where every wizard returns to; the program registers the screen itself.
inline const QString MenuPrincipal = QStringLiteral("MENU_PRINCIPAL");

} // namespace fitxes::screens
