#pragma once

#include <QString>
#include <optional>

namespace fitxes {

struct ScreenContext;

// Reads the sheet at path. A whole sheet is opened for changing and the name of its wizard's
// general data screen returned; otherwise the user is told why and nothing changes. Hidden
// words the sheet's text has lost are reported before the wizard starts. A one-file page made
// by the program opens as the sheet it holds, to be saved beside it under the sheet's own name,
// its images and sounds with it.
std::optional<QString> openSheetForEditing(ScreenContext &context, const QString &path);

} // namespace fitxes
