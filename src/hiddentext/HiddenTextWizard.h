#pragma once

#include <QString>

namespace fitxes {

struct ScreenContext;

namespace screens {
inline const QString EntrarGeneralText = QStringLiteral("ENTRAR_GENERAL_TEXT");
inline const QString EntrarText = QStringLiteral("ENTRAR_TEXT");
} // namespace screens

inline const QString HiddenTextBanner = QStringLiteral("GENERACIÓ DE FITXES HTML - TEXT OCULT");

// Makes the hidden-text wizard's screens known to the context's navigator.
void registerHiddenTextWizard(ScreenContext &context);

} // namespace fitxes
