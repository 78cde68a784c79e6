#include "GeneralDataScreen.h"

#include "Dialogs.h"
#include "EditSession.h"
#include "SheetSaver.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// "So quan acabes la fitxa:" gives "del so quan acabes la fitxa".
QString pickedSound(const QString &prompt) {
    QString sound = prompt;
    if (sound.endsWith(u':'))
        sound.chop(1);
    sound = sound.trimmed();
    // Guards sound[0]: a label of just ":" is empty by now and gives "del ".
    if (!sound.isEmpty())
        sound[0] = sound[0].toLower();
    return u"del "_s + sound;
}

// The path shown under the file-name box, as the sheet will be written.
QString fullPath(const QString &name) {
    // showPath() hides its label on this empty result.
    if (name.isEmpty())
        return QString();
    // A relative path is resolved against the process's working directory.
    return QDir::toNativeSeparators(QFileInfo(sheetPath(name)).absoluteFilePath());
}

} // namespace

GeneralDataScreen::Layout GeneralDataScreen::threeSoundLayout() {
    Layout layout;
    layout.cancelName = u"Command1"_s;
    layout.sounds = {
        {u"Label4"_s,
         u"So quan encertes la resposta:"_s,
         {840, 3120, 4335, 495},
         u"Text3"_s,
         {5400, 3150, 5775, 360},
         u"boto1"_s,
         3120,
         &SheetData::SoCorrecte},
        {u"Label5"_s,
         u"So quan falles la resposta:"_s,
         {840, 4080, 4335, 495},
         u"Text4"_s,
         {5400, 4080, 5775, 360},
         u"boto2"_s,
         4080,
         &SheetData::SoIncorrecte},
        {u"Label6"_s,
         u"So quan acabes la fitxa:"_s,
         {840, 5040, 4335, 495},
         u"Text5"_s,
         {5400, 5040, 5775, 360},
         u"boto3"_s,
         5040,
         &SheetData::SoFi},
    };
    layout.storeOrder = {0, 1, 2};
    return layout;
}

GeneralDataScreen::GeneralDataScreen(ScreenContext &context, const Layout &layout)
    : WizardScreen(context, layout.name, layout.caption)
    , m_layout(layout) {
    addBanner(layout.bannerText, u"Label7"_s, u"Label1"_s, layout.bannerX, layout.bannerWidth);

    const QFont nameFont = designFont(u"MS Sans Serif"_s, 12, true);
    const QFont soundFont = designFont(u"MS Sans Serif"_s, 9.75, true);

    QLabel *titlePrompt = addPrompt(u"Label2"_s, u"Títol de la fitxa:"_s, {840, 2040, 2535, 495});
    m_title = addTextBox(u"Text2"_s, {3720, 2040, 7815, 420}, nameFont);
    nameByLabel(m_title, titlePrompt);

    for (const SoundBox &sound : layout.sounds) {
        QLabel *prompt = addPrompt(sound.labelName, sound.labelText, sound.labelPlace);
        QLineEdit *box = addTextBox(sound.boxName, sound.boxPlace, soundFont);
        nameByLabel(box, prompt);
        m_soundBoxes.append(box);
        QPushButton *picker =
            addButton(sound.buttonName, u"..."_s, {11160, sound.buttonY, 375, 375}, font());
        nameFilePicker(picker, pickedSound(sound.labelText));
        connect(picker, &QPushButton::clicked, this,
                [this, box] { pickFileInto(box, ContentKind::So); });
    }

    QLabel *fileNamePrompt =
        addPrompt(u"Label3"_s, u"Fitxer on es desarà la fitxa:"_s, {840, 6000, 4455, 495});
    m_fileName = addTextBox(u"Text1"_s, {5760, 6000, 2415, 420}, nameFont);
    nameByLabel(m_fileName, fileNamePrompt);
    m_fileName->setText(layout.defaultFileName);
    m_fileName->setAlignment(layout.fileNameCentred ? Qt::AlignCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter);

    // Where the sheet will go, kept in sight as the name is typed.
    m_path = addLabel(u"RutaFitxer"_s, QString(), {5760, 6480, 5775, 300},
                      designFont(u"MS Sans Serif"_s, 9.75));
    connect(m_fileName, &QLineEdit::textChanged, this, &GeneralDataScreen::showPath);
    showPath();
    QPushButton *saveAs = addButton(u"botoFitxer"_s, u"..."_s, {8220, 6000, 375, 375}, font());
    nameFilePicker(saveAs, u"on es desarà la fitxa"_s);
    connect(saveAs, &QPushButton::clicked, this, &GeneralDataScreen::pickSheetFile);

    addCancelButton(layout.cancelName, 8520, 7680);
    QPushButton *confirmButton = addConfirmButton(9960, 7680);
    connect(confirmButton, &QPushButton::clicked, this, &GeneralDataScreen::confirm);

    // Enter: title, the sound boxes from top to bottom, the file name, back to the title.
    QList<QLineEdit *> chain{m_title};
    chain.append(m_soundBoxes);
    chain.append(m_fileName);
    for (qsizetype i = 0; i < chain.size(); ++i)
        chainEnter(chain[i], chain[(i + 1) % chain.size()]);
}

void GeneralDataScreen::showPath() {
    const QString path = fullPath(m_fileName->text());
    // A long path keeps both ends in sight; the whole of it is the tooltip.
    m_path->setText(m_path->fontMetrics().elidedText(path, Qt::ElideMiddle, m_path->width()));
    m_path->setToolTip(path);
    // Read out whole, as it is named, not by what it is.
    m_path->setAccessibleName(u"Camí complet del fitxer: "_s + path);
    // A screen reader gives it with the box.
    m_fileName->setAccessibleDescription(path);
    m_path->setVisible(!path.isEmpty());
}

void GeneralDataScreen::pickSheetFile() {
    const std::optional<QString> picked =
        dialogs().pickSaveFile(SaveDialogPreset::SheetSaveDialog, fullPath(m_fileName->text()));
    // A cancelled dialog keeps the name the user had.
    if (picked && !picked->isEmpty())
        m_fileName->setText(*picked);
}

void GeneralDataScreen::laidOut() {
    // The path is cut to the label's width, which the layout has just set.
    showPath();
}

void GeneralDataScreen::load() {
    context().sheetChanged = false;
    const SheetData *opened = openedSheet(context());
    if (!opened)
        return;
    m_title->setText(opened->TitolFitxa);
    m_fileName->setText(opened->NomFitxer);
    for (qsizetype i = 0; i < m_soundBoxes.size(); ++i)
        m_soundBoxes[i]->setText(opened->*(m_layout.sounds[i].field));
}

void GeneralDataScreen::confirm() {
    if (m_title->text().isEmpty()) {
        dialogs().showMessage(u"És obligatori escriure el títol de la fitxa!!!"_s);
        m_title->setFocus();
        return;
    }
    if (m_fileName->text().isEmpty()) {
        dialogs().showMessage(u"És obligatori escriure el nom del fitxer!!!"_s);
        m_fileName->setFocus();
        return;
    }
    data().TitolFitxa = m_title->text();
    data().NomFitxer = m_fileName->text();
    for (int index : std::as_const(m_layout.storeOrder))
        data().*(m_layout.sounds[index].field) = m_soundBoxes[index]->text();
    confirmTo(m_layout.next);
}

} // namespace fitxes
