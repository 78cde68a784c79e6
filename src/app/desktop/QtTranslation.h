#pragma once

class QCoreApplication;

namespace fitxes {

// Installs Qt's own Catalan translation (qtbase_ca.qm from Qt's translations folder), so the
// standard buttons read Sí, No, D'acord and Cancel·la. False when the file is missing.
bool installCatalanQtTranslation(QCoreApplication &app);

} // namespace fitxes
