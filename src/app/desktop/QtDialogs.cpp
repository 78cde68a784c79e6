/*
 * Asks the user through modal Qt dialogs, each run to its end before the method returns, so the
 * caller has the answer as the return value. The two file pickers take their title and filters
 * from fileDialogSetup and share one remembered folder, which changes only when a choice is
 * accepted.
 */
#include "QtDialogs.h"

#include "AppIdentity.h"
#include "FileFilter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace fitxes {

namespace {

// Finds the parent for a dialog: the active window, or else the first visible top-level one. With
// no window shown the result is null and the dialog has no parent.
QWidget *screenInFront() {
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

void QtDialogs::showMessage(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, AppTitle, text, QMessageBox::Ok, screenInFront());
    box.exec();
}

bool QtDialogs::askYesNo(const QString &text, const QString &title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    screenInFront());
    // Enter answers Yes, while Escape or closing the box counts as No and gives false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::askText(const QString &prompt, const QString &title,
                                          const QString &defaultText) {
    bool accepted = false;
    const QString text = QInputDialog::getText(screenInFront(), title, prompt, QLineEdit::Normal,
                                               defaultText, &accepted);
    // Cancelling gives nothing, whereas accepting an empty field gives an empty text, so callers
    // can tell the two apart.
    if (!accepted)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::pickFile(FileDialogPreset preset) {
    const FileDialogSetup setup = fileDialogSetup(preset);
    QStringList filters;
    for (const QString &filter : setup.filters)
        filters.append(qtNameFilter(filter));
    // Before the first accepted choice the folder is empty, and Qt then starts in the current
    // directory.
    QFileDialog dialog(screenInFront(), setup.title, m_lastFolder);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.constFirst());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtDialogs::pickSaveFile(SaveDialogPreset preset, const QString &suggested) {
    const FileDialogSetup setup = fileDialogSetup(preset);
    QStringList filters;
    for (const QString &filter : setup.filters)
        filters.append(qtNameFilter(filter));
    const QFileInfo suggestedFile(suggested);
    // A bare name goes into the last folder, once there is one: "a.html" after a choice in
    // /tmp/fitxes starts as /tmp/fitxes/a.html. An absolute path keeps its own folder, and with no
    // suggestion the dialog just opens on the last folder.
    const QString start =
        suggested.isEmpty() || (suggestedFile.isRelative() && !m_lastFolder.isEmpty())
            ? QDir(m_lastFolder).filePath(suggested)
            : suggested;
    QFileDialog dialog(screenInFront(), setup.title, start);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.constFirst());
    // Unlike in pickFile, the name may be that of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The callers ask before replacing a file, as they do for a name typed in.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace fitxes
