#pragma once

#include <QString>

namespace fitxes {

struct ScreenContext;

namespace screens {
inline const QString EntrarGeneralRelacions = QStringLiteral("ENTRAR_GENERAL_RELACIONS");
inline const QString ElegirTipusRelacions = QStringLiteral("ELEGIR_TIPUS_RELACIONS");
inline const QString EntrarDadesRelacions = QStringLiteral("ENTRAR_DADES_RELACIONS");
} // namespace screens

inline const QString RelationBanner = QStringLiteral("GENERACIÓ DE FITXES HTML - RELACIONS");

// Makes the relation wizard's screens known to the context's navigator.
void registerRelationWizard(ScreenContext &context);

} // namespace fitxes
