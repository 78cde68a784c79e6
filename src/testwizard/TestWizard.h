#pragma once

#include <QString>

namespace fitxes {

struct ScreenContext;

namespace screens {
inline const QString EntrarGeneralTest = QStringLiteral("ENTRAR_GENERAL_TEST");
inline const QString ElegirTipusTest = QStringLiteral("ELEGIR_TIPUS_TEST");
inline const QString EntrarTipusPreguntaTest = QStringLiteral("ENTRAR_TIPUS_PREGUNTA_TEST");
inline const QString EntrarDadesTest = QStringLiteral("ENTRAR_DADES_TEST");
} // namespace screens

inline const QString TestBanner = QStringLiteral("GENERACIÓ DE FITXES HTML - TEST");

// Makes the test wizard's screens known to the context's navigator.
void registerTestWizard(ScreenContext &context);

} // namespace fitxes
