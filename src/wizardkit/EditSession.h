#pragma once

#include "CarriedMedia.h"
#include "ScreenContext.h"
#include "SheetData.h"

#include <optional>
#include <utility>

namespace fitxes {

// The sheet opened to be changed, from its opening until the menu is shown again. While it is
// open the screens of its wizard load from it instead of their design defaults; the record the
// screens store into stays the one SheetData, so saving works exactly as on a new sheet.
class EditSession final {
public:
    // A sheet opened from its own file, which saving it back to asks nothing.
    void begin(const SheetData &opened) { begin(opened, opened.NomFitxer, {}); }
    // A sheet with no file of its own yet, such as one taken out of a one-file page, with the
    // media that came with it for its first save.
    void begin(const SheetData &opened, const QString &ownFile, CarriedMedia carried) {
        m_opened = opened;
        m_ownFile = ownFile;
        m_carried = std::move(carried);
    }
    void end() {
        m_opened.reset();
        m_ownFile.clear();
        m_carried = {};
    }
    const SheetData *opened() const { return m_opened ? &*m_opened : nullptr; }
    const QString &ownFile() const { return m_ownFile; }
    // The media still to be put beside the sheet, handed over once.
    CarriedMedia takeCarriedMedia() { return std::exchange(m_carried, {}); }

private:
    std::optional<SheetData> m_opened;
    QString m_ownFile;
    CarriedMedia m_carried;
};

// The opened sheet, or nothing on a road that makes a new one.
inline const SheetData *openedSheet(const ScreenContext &context) {
    return context.editing ? context.editing->opened() : nullptr;
}

// The file the opened sheet came from; saving back to it asks nothing.
inline QString editedFile(const ScreenContext &context) {
    return openedSheet(context) ? context.editing->ownFile() : QString();
}

} // namespace fitxes
