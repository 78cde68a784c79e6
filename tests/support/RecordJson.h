#pragma once

#include "Result.h"
#include "SheetData.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace fitxes::testing {

// A record from a plain object with the record's field names, as the player's writer takes it:
// an array holds slots 1 to N at 0 to N-1, a field left out keeps its empty start. Without a
// SeguentParaula, the words are the ones Paraules holds.
SheetData recordFromJson(const QJsonObject &object);

// A record written by the desktop's writer of its kind ("relacions", "test" or "text"), the
// relation orders as the record holds them, into a file of folder, and read back.
Result<QByteArray> writtenSheet(const QString &kind, const SheetData &data, const QString &folder);

} // namespace fitxes::testing
