#pragma once

#include <QtGlobal>

namespace fitxes {

// What a relation column, a question or a question's answers hold. A value-initialised kind is
// 0, no kind chosen yet; the code is written only into the sheet, through kindCode().
enum class ContentKind : qint16 {
    Texte = 1,
    Imatge = 2,
    So = 3,
};

constexpr qint16 kindCode(ContentKind kind) {
    return static_cast<qint16>(kind);
}

// The codes of ContentKind: 1 text, 2 image, 3 sound.
constexpr qint16 FirstKindCode = kindCode(ContentKind::Texte);
constexpr qint16 LastKindCode = kindCode(ContentKind::So);

constexpr bool isKindCode(qint64 code) {
    return code >= FirstKindCode && code <= LastKindCode;
}

// An enum of the kinds can still hold any 16-bit code.
constexpr bool isKindCode(ContentKind kind) {
    return isKindCode(kindCode(kind));
}

} // namespace fitxes
