// The program's own dialogs: Catalan standard buttons, titles, file filters and the folder the
// open-file dialog starts in.

#include "AppIdentity.h"
#include "FileFilter.h"
#include "QtDialogs.h"
#include "QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

namespace {

// Runs action on the next modal dialog once it is open, from inside its own event loop.
void whenDialogOpens(std::function<void(QDialog *)> action) {
    // Call this before the statement that opens the dialog, since that statement blocks until the
    // dialog is closed; the timer then fires inside the dialog's own event loop. If no dialog
    // follows, the timer stays alive and acts on the next one a later test opens.
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action = std::move(action)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the action, which can itself let events through and would otherwise be
        // run again by another tick. deleteLater, because the timer is still emitting the signal
        // this code handles.
        poll->stop();
        poll->deleteLater();
        action(dialog);
        // A check that failed inside action returned before answering: close the dialog, so
        // that the test fails there instead of waiting on it for ever.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

// Strips the mnemonic mark, so "&No" reads "No". A missing button gives an empty string and so
// fails the comparison instead of crashing.
QString plainText(QAbstractButton *button) {
    return button ? button->text().remove(u'&') : QString();
}

// Makes an empty file, because an open-file dialog refuses a name that does not exist. A failed
// QVERIFY leaves this helper but not the test that called it.
void touch(const QString &path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class DialogsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void qtNameFilter_keepsDescriptionAndAddsUpperCasePatterns_data();
    void qtNameFilter_keepsDescriptionAndAddsUpperCasePatterns();
    void presets_haveTheirTitlesAndFilters();

    void catalanTranslation_standardButtonsReadInCatalan();
    void showMessage_untitledBoxCarriesProgramTitleWithOneOkButton();
    void askYesNo_yesIsDefault_data();
    void askYesNo_yesIsDefault();
    void askText_okGivesFieldAsIs_cancelGivesNothing_data();
    void askText_okGivesFieldAsIs_cancelGivesNothing();
    void pickFile_listsUpperCaseAndOpensInLastFolder();
    void pickFile_widerEntryChosenFirst_listsOtherMedia_data();
    void pickFile_widerEntryChosenFirst_listsOtherMedia();
    void fileDialog_cancelled_givesNothing_data();
    void fileDialog_cancelled_givesNothing();

private:
    // Result of the one installation in initTestCase, looked at by the test for standard buttons.
    // The other tests meet a missing translation as wrong captions, such as the one that expects
    // D'acord.
    bool m_translated = false;
};

void DialogsTest::initTestCase() {
    // The same call the program makes at start-up.
    m_translated = installCatalanQtTranslation(*qApp);
}

// The input has the form description|pattern;pattern. The result puts the patterns in brackets
// with blanks between them, first as written and then in upper case; brackets already in the
// description are replaced and not doubled.
void DialogsTest::qtNameFilter_keepsDescriptionAndAddsUpperCasePatterns_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("image") << u"Fitxers d'imatge (*.gif;*.jpg)|*.gif;*.jpg"_s
                           << u"Fitxers d'imatge (*.gif *.jpg *.GIF *.JPG)"_s;
    QTest::newRow("sound") << u"Fitxer de so (*.au)|*.au"_s << u"Fitxer de so (*.au *.AU)"_s;
    QTest::newRow("description without patterns")
        << u"Sons|*.au;*.wav"_s << u"Sons (*.au *.wav *.AU *.WAV)"_s;
    // *.* has no letters, so its upper-case form is the same pattern and must not be listed twice.
    QTest::newRow("nothing to raise") << u"Tot (*.*)|*.*"_s << u"Tot (*.*)"_s;
}

void DialogsTest::qtNameFilter_keepsDescriptionAndAddsUpperCasePatterns() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(qtNameFilter(filter), expected);
    // Qt reads the same patterns back out of it.
    QFileDialog dialog;
    // A second look from Qt's side: setNameFilter splits its text into entries, so getting one
    // identical entry back shows that the text is read as a single filter.
    dialog.setNameFilter(qtNameFilter(filter));
    QCOMPARE(dialog.nameFilters(), QStringList{expected});
}

void DialogsTest::presets_haveTheirTitlesAndFilters() {
    const FileDialogSetup image = fileDialogSetup(FileDialogPreset::ImageFileDialog);
    QCOMPARE(image.title, u"Selecciona el fitxer d'imatge"_s);
    // The wider entries first, as the player plays them; the designed ones second.
    QCOMPARE(image.filters.value(0).section(u'|', 0, 0),
             u"Totes les imatges (*.gif;*.jpg;*.jpeg;*.png;*.webp;*.svg;*.bmp)"_s);
    QCOMPARE(image.filters.value(1), u"Fitxers d'imatge (*.gif;*.jpg)|*.gif;*.jpg"_s);
    const FileDialogSetup sound = fileDialogSetup(FileDialogPreset::SoundFileDialog);
    QCOMPARE(sound.title, u"Selecciona el fitxer de so"_s);
    // section(u'|', 0, 0) keeps what stands before the first bar, the description. value() gives
    // an empty string for a missing entry, so a short list fails the comparison and does not go
    // out of range.
    QCOMPARE(sound.filters.value(0).section(u'|', 0, 0),
             u"Tots els sons (*.au;*.snd;*.wav;*.mp3;*.ogg;*.oga;*.m4a)"_s);
    QCOMPARE(sound.filters.value(1), u"Fitxer de so (*.au)|*.au"_s);
    const FileDialogSetup sheet = fileDialogSetup(FileDialogPreset::SheetFileDialog);
    QCOMPARE(sheet.title, u"Selecciona la fitxa"_s);
    QCOMPARE(sheet.filters, QStringList{u"Fitxes (*.htm;*.html)|*.htm;*.html"_s});
    QCOMPARE(qtNameFilter(sheet.filters.value(0)), u"Fitxes (*.htm *.html *.HTM *.HTML)"_s);
}

void DialogsTest::catalanTranslation_standardButtonsReadInCatalan() {
    // Checked first, so a missing translation file is reported as such and not as a wrong caption.
    QVERIFY2(m_translated, "qtbase_ca.qm not found in Qt's translations folder");
    QMessageBox box(QMessageBox::Question, u"t"_s, u"x"_s,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(plainText(box.button(QMessageBox::Yes)), u"Sí"_s);
    QCOMPARE(plainText(box.button(QMessageBox::No)), u"No"_s);
    QCOMPARE(plainText(box.button(QMessageBox::Ok)), u"D'acord"_s);
    QCOMPARE(plainText(box.button(QMessageBox::Cancel)), u"Cancel·la"_s);
}

void DialogsTest::showMessage_untitledBoxCarriesProgramTitleWithOneOkButton() {
    QtDialogs dialogs;
    QString title, text;
    QStringList buttons;
    // Starts at an icon the test does not expect, so the check further down cannot pass unless the
    // lambda has really read the box.
    QMessageBox::Icon icon = QMessageBox::Critical;
    // The lambda writes to locals by reference. That works because showMessage returns only once
    // the dialog is closed, so the locals outlive the lambda's run.
    whenDialogOpens([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            buttons.append(plainText(button));
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.showMessage(u"És obligatori escriure el títol de la fitxa!!!"_s);
    QCOMPARE(title, AppTitle);
    QCOMPARE(text, u"És obligatori escriure el títol de la fitxa!!!"_s);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QStringList{u"D'acord"_s});
}

void DialogsTest::askYesNo_yesIsDefault_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Enter takes the default") << int(Qt::Key_Return) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
}

void DialogsTest::askYesNo_yesIsDefault() {
    QFETCH(int, key);
    QFETCH(bool, expected);
    QtDialogs dialogs;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenDialogOpens([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        icon = box->icon();
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
        QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(dialogs.askYesNo(u"Vols fer una altra còpia ?"_s, u"CÒPIA"_s), expected);
    QCOMPARE(title, u"CÒPIA"_s);
    QCOMPARE(icon, QMessageBox::Question);
}

void DialogsTest::askText_okGivesFieldAsIs_cancelGivesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default kept") << QString() << true << u"Relacio2.htm"_s;
    QTest::newRow("blanks kept") << u"  nou .htm "_s << true << u"  nou .htm "_s;
    QTest::newRow("emptied") << u""_s << true << u""_s;
    QTest::newRow("cancel") << u"no.htm"_s << false << QString();
}

void DialogsTest::askText_okGivesFieldAsIs_cancelGivesNothing() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    QtDialogs dialogs;
    QString shownDefault;
    whenDialogOpens([&](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        QCOMPARE(input->windowTitle(), u"DEMANAR NOM"_s);
        QCOMPARE(input->labelText(), u"Quin nom ?"_s);
        shownDefault = input->textValue();
        // Only a null value leaves the offered name in place; testing isEmpty() instead would also
        // skip the row that empties the field.
        if (!typed.isNull())
            input->setTextValue(typed);
        ok ? input->accept() : input->reject();
    });
    const std::optional<QString> answer =
        dialogs.askText(u"Quin nom ?"_s, u"DEMANAR NOM"_s, u"Relacio2.htm"_s);
    // An emptied field accepted with OK is still an answer, an optional holding an empty string;
    // cancelling gives an optional without a value. The answer is dereferenced in the first case
    // only.
    QCOMPARE(answer.has_value(), ok);
    if (ok)
        QCOMPARE(*answer, expected);
    QCOMPARE(shownDefault, u"Relacio2.htm"_s);
}

void DialogsTest::pickFile_listsUpperCaseAndOpensInLastFolder() {
    QTemporaryDir folder;
    const QString picked = folder.filePath(u"FOTO.JPG"_s);
    touch(picked);
    // Both calls use one QtDialogs object: the picture picked first decides the folder in which
    // the sound dialog then starts, although the preset differs.
    QtDialogs dialogs;
    QStringList filters;
    QString title;
    whenDialogOpens([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        title = files->windowTitle();
        filters = files->nameFilters();
        // Typed into the name box, as a user does: selectFile depends on the folder's listing,
        // which the dialog makes in a thread of its own and, under load, late.
        auto *name = files->findChild<QLineEdit *>(u"fileNameEdit"_s);
        // Fails if the dialog is the platform's native one, as the box named fileNameEdit is a
        // child of Qt's own file dialog.
        QVERIFY(name);
        name->setText(picked);
        // accept() is protected in QFileDialog and public in QDialog. The cast makes the call
        // compile, and as the function is virtual QFileDialog's version still runs, with its check
        // of the typed name.
        static_cast<QDialog *>(files)->accept();
    });
    QCOMPARE(dialogs.pickFile(FileDialogPreset::ImageFileDialog).value_or(u"(cancelled)"_s),
             picked);
    QCOMPARE(title, u"Selecciona el fitxer d'imatge"_s);
    QCOMPARE(filters.value(1), u"Fitxers d'imatge (*.gif *.jpg *.GIF *.JPG)"_s);

    QString startFolder;
    whenDialogOpens([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        startFolder = files->directory().absolutePath();
        // Nothing may be preselected: an untouched selection may come back either as empty or as
        // the folder itself, and both are accepted.
        QVERIFY(files->selectedFiles().value(0).isEmpty() ||
                files->selectedFiles().value(0) == startFolder);
        files->reject();
    });
    QVERIFY(!dialogs.pickFile(FileDialogPreset::SoundFileDialog));
    QCOMPARE(startFolder, QDir(folder.path()).absolutePath());
}

void DialogsTest::pickFile_widerEntryChosenFirst_listsOtherMedia_data() {
    QTest::addColumn<FileDialogPreset>("preset");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("chosenFilter");
    QTest::newRow("image") << FileDialogPreset::ImageFileDialog << u"GAT.PNG"_s
                           << u"Totes les imatges (*.gif *.jpg *.jpeg *.png *.webp *.svg *.bmp "
                              u"*.GIF *.JPG *.JPEG *.PNG *.WEBP *.SVG *.BMP)"_s;
    QTest::newRow("sound") << FileDialogPreset::SoundFileDialog << u"miol.wav"_s
                           << u"Tots els sons (*.au *.snd *.wav *.mp3 *.ogg *.oga *.m4a *.AU "
                              u"*.SND *.WAV *.MP3 *.OGG *.OGA *.M4A)"_s;
}

void DialogsTest::pickFile_widerEntryChosenFirst_listsOtherMedia() {
    QFETCH(FileDialogPreset, preset);
    QFETCH(QString, file);
    QFETCH(QString, chosenFilter);
    QTemporaryDir folder;
    const QString picked = folder.filePath(file);
    touch(picked);
    QtDialogs dialogs;
    QString selectedFilter;
    QStringList filters;
    whenDialogOpens([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        // Read before a name is typed, so it is the entry the dialog itself chose on opening.
        selectedFilter = files->selectedNameFilter();
        filters = files->nameFilters();
        // Typed into the name box, as a user does: selectFile depends on the folder's listing,
        // which the dialog makes in a thread of its own and, under load, late.
        auto *name = files->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        name->setText(picked);
        static_cast<QDialog *>(files)->accept();
    });
    QCOMPARE(dialogs.pickFile(preset).value_or(u"(cancelled)"_s), picked);
    QCOMPARE(selectedFilter, chosenFilter);
    QCOMPARE(filters.size(), 2);
    // The wider entry, chosen first, takes the file, upper case included.
    const QString wider = filters.value(0);
    // Cuts out what stands between the last opening bracket and the end: "Sons (*.au *.AU)" gives
    // "*.au" and "*.AU". chopped(1) relies on the closing bracket being the last character.
    const QStringList patterns =
        wider.mid(wider.lastIndexOf(u'(') + 1).chopped(1).split(u' ', Qt::SkipEmptyParts);
    // QDir::match ignores case, so GAT.PNG already matches *.png. The endsWith test compares case
    // and asks for the pattern spelled like the file: of those two, only *.PNG ends in PNG.
    const bool listed = std::any_of(patterns.begin(), patterns.end(), [&](const QString &pattern) {
        return QDir::match(pattern, file) && pattern.endsWith(file.section(u'.', -1));
    });
    QVERIFY2(listed, qPrintable(wider));
}

void DialogsTest::fileDialog_cancelled_givesNothing_data() {
    QTest::addColumn<bool>("saving");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void DialogsTest::fileDialog_cancelled_givesNothing() {
    QFETCH(bool, saving);
    QtDialogs dialogs;
    // Without this flag a call that returned nothing because it never opened a dialog would pass
    // as a cancelled one.
    bool opened = false;
    whenDialogOpens([&opened](QDialog *dialog) {
        opened = qobject_cast<QFileDialog *>(dialog) != nullptr;
        dialog->reject();
    });
    // Opening and saving keep the same rule: rejecting gives an empty optional, even when a save
    // name was proposed.
    const std::optional<QString> answer =
        saving ? dialogs.pickSaveFile(SaveDialogPreset::SheetSaveDialog, u"Fitxa.htm"_s)
               : dialogs.pickFile(FileDialogPreset::SoundFileDialog);
    QVERIFY2(opened, "no file dialog opened");
    QVERIFY2(!answer, qPrintable(answer.value_or(QString())));
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
