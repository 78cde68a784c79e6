#pragma once

#include "Dialogs.h"

#include <QString>

namespace fitxes {

// The program's dialogs: Qt's message box, input box and open-file dialog, modal over the
// screen in front. The file dialog opens where the last pick of this run was made.
class QtDialogs final : public Dialogs {
public:
    QtDialogs() = default;

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text, const QString &title) override;
    std::optional<QString> askText(const QString &prompt, const QString &title,
                                   const QString &defaultText) override;
    std::optional<QString> pickFile(FileDialogPreset preset) override;
    std::optional<QString> pickSaveFile(SaveDialogPreset preset, const QString &suggested) override;

private:
    QString m_lastFolder;
};

} // namespace fitxes
