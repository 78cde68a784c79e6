#pragma once

#include "Dialogs.h"
#include "SheetShare.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace fitxes {

class WebBrowser;
struct ExportKind;

// The captions of the three actions, the same on the share screen and on the menu's line.
inline constexpr QStringView PreviewCaption = u"Prova-la al navegador";
inline constexpr QStringView SavePageCaption = u"Desa una pàgina única…";
inline constexpr QStringView SavePackageCaption = u"Desa un paquet SCORM…";
// And what each is for.
inline constexpr QStringView PreviewPurpose = u"Per provar-la ara";
inline constexpr QStringView SavePagePurpose = u"Per enviar per correu, Drive o Classroom";
inline constexpr QStringView SavePackagePurpose = u"Per al Moodle (amb nota)";

// The three ways a saved sheet leaves the program: tried in the browser, saved as a one-file
// page, saved as a SCORM package. Each tells the user through the dialogs what went wrong and
// what to know (missing media, a big page); nothing is thrown.
class SheetSharing final {
public:
    SheetSharing(Dialogs &dialogs, WebBrowser &browser, const QString &programFolder);
    ~SheetSharing();
    SheetSharing(const SheetSharing &) = delete;
    SheetSharing &operator=(const SheetSharing &) = delete;

    // The one-file page in a private folder of this run, opened in the web browser. The folder
    // is removed when the program ends, not before: the browser may read the page late.
    void preview(const QString &sheet);
    // Asks where, then writes the one-file page there.
    void savePage(const QString &sheet);
    // Asks for the pass mark and where, then writes the package there.
    void savePackage(const QString &sheet);

    // Reads the sheet for the share screen; one that cannot be read is told and not chosen.
    bool choose(const QString &sheet);
    // The sheet the share screen shows, if one was chosen.
    const SharedSheet *chosen() const { return m_chosen ? &*m_chosen : nullptr; }

    // The private folder the previews go to; nothing before the first one.
    std::optional<QString> previewFolder() const;

private:
    // The bundled player's folder; the user is told where it was looked for when it is missing.
    std::optional<QString> playerFolder();
    // Asks where (never onto the sheet itself, and asking before replacing a file), then
    // writes; a failure is told and the dialog offered again from the name that failed.
    void
    saveExport(const QString &sheet, const ExportKind &kind,
               const std::function<ShareOutcome(const QString &, const OutsideMedia &)> &write);
    // The sheet's media from outside its folder, each named, go in only on the teacher's yes.
    OutsideMedia askAboutOutsideMedia(const QString &sheet);

    Dialogs &m_dialogs;
    WebBrowser &m_browser;
    QString m_programFolder;
    std::optional<SharedSheet> m_chosen;
    std::unique_ptr<QTemporaryDir> m_previews;
    int m_previewCount = 0;
};

} // namespace fitxes
