/*
 * Loads the program's pictures from its compiled-in resources. The icon files are named after
 * AppId and their size, as in :/icons/org.fitxes.Fitxes-48.png, so renaming AppId means renaming
 * them too.
 */
#include "AppIcon.h"

#include "AppTitle.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

QString iconFile(int size) {
    return u":/icons/%1-%2.png"_s.arg(AppId).arg(size);
}

} // namespace

QPixmap iconPixmap(int size) {
    return QPixmap(iconFile(size));
}

QIcon appIcon() {
    QIcon icon;
    for (int size : IconSizes)
        icon.addFile(iconFile(size), QSize(size, size));
    return icon;
}

QPixmap titlePicture() {
    return QPixmap(u":/title-picture.png"_s);
}

} // namespace fitxes
