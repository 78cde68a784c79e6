#pragma once

#include "ContentKind.h"
#include "SheetData.h"

#include <QMetaType>

namespace fitxes::testing {

// Takes one field of a good record out of its range: a row of a table of refused records.
struct Spoil {
    void (*apply)(SheetData &);
};

// A kind from any code, one the record's range refuses included.
inline ContentKind kindFromCode(int code) {
    return static_cast<ContentKind>(code);
}

} // namespace fitxes::testing

Q_DECLARE_METATYPE(fitxes::testing::Spoil)
