/*
 * Holds the names under which screens are registered with the navigator and by which one screen
 * asks to move to another. Being inline, each constant is a single object shared by the source
 * files that include it, so both uses refer to the same text.
 */
#pragma once

#include <QString>

namespace fitxes::screens {

inline const QString Titol = QStringLiteral("TITOL");
inline const QString MenuPrincipal = QStringLiteral("MENU_PRINCIPAL");
inline const QString EntrarGeneralRelacions = QStringLiteral("ENTRAR_GENERAL_RELACIONS");
inline const QString ElegirTipusRelacions = QStringLiteral("ELEGIR_TIPUS_RELACIONS");
inline const QString EntrarDadesRelacions = QStringLiteral("ENTRAR_DADES_RELACIONS");
inline const QString EntrarGeneralTest = QStringLiteral("ENTRAR_GENERAL_TEST");
inline const QString ElegirTipusTest = QStringLiteral("ELEGIR_TIPUS_TEST");
inline const QString EntrarTipusPreguntaTest = QStringLiteral("ENTRAR_TIPUS_PREGUNTA_TEST");
inline const QString EntrarDadesTest = QStringLiteral("ENTRAR_DADES_TEST");
inline const QString EntrarGeneralText = QStringLiteral("ENTRAR_GENERAL_TEXT");
inline const QString EntrarText = QStringLiteral("ENTRAR_TEXT");

} // namespace fitxes::screens
