#pragma once

#include <QString>
#include <optional>

namespace fitxes {

// The kinds of file the screens let the user pick.
enum class FileDialogPreset {
    ImageFileDialog,
    SoundFileDialog,
    // A sheet to open and change.
    SheetFileDialog,
};

// The kinds of file the screens let the user save under a name and folder of their choice.
enum class SaveDialogPreset {
    // A sheet: "Fitxes (*.html;*.htm)".
    SheetSaveDialog,
    // A one-file page that plays a sheet: ".html".
    OnePageSaveDialog,
    // A SCORM package: ".zip".
    ScormPackageSaveDialog,
};

// The modal dialogs the screens use. Each holds the calling handler until answered.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The text with an OK button, under the application's title.
    virtual void showMessage(const QString &text) = 0;
    // True when the user chose Yes, the default button.
    virtual bool askYesNo(const QString &text, const QString &title) = 0;
    // The field's text on OK, possibly empty; nothing on Cancel.
    virtual std::optional<QString> askText(const QString &prompt, const QString &title,
                                           const QString &defaultText) = 0;
    // The full path of the chosen file; nothing when cancelled.
    virtual std::optional<QString> pickFile(FileDialogPreset preset) = 0;
    // The full path chosen for a new or replaced file, starting from the suggested one; nothing
    // when cancelled.
    virtual std::optional<QString> pickSaveFile(SaveDialogPreset preset,
                                                const QString &suggested) = 0;
};

} // namespace fitxes
