/*
 * Gathers the menu and wizard screen names through its includes and adds two more names.
 */
#pragma once

#include "HiddenTextWizard.h"
#include "MenuScreenName.h"
#include "RelationWizard.h"
#include "TestWizard.h"

#include <QString>

namespace fitxes::screens {

inline const QString Titol = QStringLiteral("TITOL");
inline const QString CompartirFitxa = QStringLiteral("COMPARTIR_FITXA");

} // namespace fitxes::screens
