#include "AppIcon.h"

#include "AppIdentity.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The window needs the small sizes only; the desktop takes the large ones from the installed
// icon theme. Each one more is a PNG decoded at every start.
constexpr int WindowIconSizes[] = {16, 32, 48, 64};

QString iconFile(int size) {
    return u":/icons/%1-%2.png"_s.arg(AppId).arg(size);
}

} // namespace

QPixmap iconPixmap(int size) {
    return QPixmap(iconFile(size));
}

QIcon appIcon() {
    QIcon icon;
    for (int size : WindowIconSizes)
        icon.addFile(iconFile(size), QSize(size, size));
    return icon;
}

QPixmap titlePicture() {
    return QPixmap(u":/title-picture.png"_s);
}

} // namespace fitxes
