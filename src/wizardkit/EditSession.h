#pragma once

#include "ScreenContext.h"
#include "SheetData.h"

#include <optional>

namespace fitxes {

// The sheet opened to be changed, from its opening until the menu is shown again. While it is
// open the screens of its wizard load from it instead of their design defaults; the record the
// screens store into stays the one SheetData, so saving works exactly as on a new sheet.
class EditSession final {
public:
    void begin(const SheetData &opened) { m_opened = opened; }
    void end() { m_opened.reset(); }
    const SheetData *opened() const { return m_opened ? &*m_opened : nullptr; }

private:
    std::optional<SheetData> m_opened;
};

// The opened sheet, or nothing on a road that makes a new one.
inline const SheetData *openedSheet(const ScreenContext &context) {
    return context.editing ? context.editing->opened() : nullptr;
}

// The file the opened sheet came from; saving back to it asks nothing.
inline QString editedFile(const ScreenContext &context) {
    const SheetData *opened = openedSheet(context);
    return opened ? opened->NomFitxer : QString();
}

} // namespace fitxes
