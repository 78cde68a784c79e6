#include "PlayerLocation.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

PlayerLocation findPlayer(const QString &) {
    return {{}, u"Encara no es busca el reproductor."_s};
}

} // namespace fitxes
