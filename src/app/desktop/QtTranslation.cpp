#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

bool installCatalanQtTranslation(QCoreApplication &app) {
    // Owned by the application, so it lives as long as the widgets that use it.
    auto *translator = new QTranslator(&app);
    if (!translator->load(u"qtbase_ca"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace fitxes
