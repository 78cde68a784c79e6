#pragma once

#include "SheetData.h"
#include "SheetFile.h"

#include <QString>

namespace fitxes {

// Lines 1 to 8 of every sheet: head, page title, the user's title as heading, rule, applet line.
void writePageOpening(SheetFile &file, const SheetData &data, const QString &titleElement,
                      const QString &appletClass, const QString &heightText);
void writeNumberParam(SheetFile &file, const QString &name, const QString &numberText);
void writeTextParam(SheetFile &file, const QString &name, const QString &value);
void writePageClosing(SheetFile &file);

// A base name with its index right after it: Esquerra3, ContingutRespostesA12.
QString numberedName(const QString &baseName, int index);

} // namespace fitxes
