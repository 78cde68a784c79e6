#include "SheetOpening.h"

#include "Dialogs.h"
#include "EditSession.h"
#include "OnePageReading.h"
#include "ProgramScreenNames.h"
#include "SameFile.h"
#include "SheetMedia.h"
#include "SheetReader.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

QString generalDataScreen(SheetKind kind) {
    switch (kind) {
    case SheetKind::Relations:
        return screens::EntrarGeneralRelacions;
    case SheetKind::Test:
        return screens::EntrarGeneralTest;
    case SheetKind::HiddenText:
        return screens::EntrarGeneralText;
    }
    return {};
}

// Where the sheet out of a page is offered to be saved: beside the page, under the name it had
// when it was exported, and never over the page itself.
QString sheetBesidePage(const QString &page, const QString &sheetName) {
    const QFileInfo info(page);
    const QString base = info.completeBaseName().isEmpty() ? u"fitxa"_s : info.completeBaseName();
    QString name =
        sheetName.mid(std::max(sheetName.lastIndexOf(u'/'), sheetName.lastIndexOf(u'\\')) + 1);
    const bool isSheetName = (name.endsWith(u".htm"_s, Qt::CaseInsensitive) ||
                              name.endsWith(u".html"_s, Qt::CaseInsensitive)) &&
                             !name.startsWith(u'.') && !name.contains(QChar(u'\0'));
    if (!isSheetName)
        name = base + u".htm"_s;
    const QString path = info.absoluteDir().filePath(name);
    return isSameFile(path, page) ? info.absoluteDir().filePath(base + u"-fitxa.htm"_s) : path;
}

// The media of the page that its sheet names, each with its place beside the sheet; any other
// file the page holds stays in it.
CarriedMedia mediaOf(const PageBundle &bundle, const OpenedSheet &sheet, const QString &page) {
    const QStringList named = mediaNamedBy(sheet);
    CarriedMedia carried;
    carried.page = page;
    for (const PageContent::Medium &medium : bundle.media) {
        if (named.contains(medium.path))
            carried.media.append({medium.path, placeBesideSheet(medium.path), medium.bytes});
    }
    return carried;
}

void tellWarnings(Dialogs &dialogs, const QStringList &warnings) {
    if (!warnings.isEmpty())
        dialogs.showMessage(warnings.join(u'\n'));
}

// A page that is no sheet may be a one-file page of ours; the sheet it holds is opened as if
// from a file that does not exist yet. Nothing when it is no such page.
std::optional<std::optional<QString>> openPageBundle(ScreenContext &context, const QString &path) {
    const Result<std::optional<PageBundle>> bundle = readPageBundleFile(path);
    if (!bundle) {
        context.dialogs.showMessage(bundle.error().reason);
        return std::optional<QString>();
    }
    if (!*bundle)
        return std::nullopt;
    Result<OpenedSheet> reading = readSheetPage((*bundle)->sheetBytes, path);
    if (!reading) {
        context.dialogs.showMessage(reading.error().reason);
        return std::optional<QString>();
    }
    reading->data.NomFitxer = sheetBesidePage(path, (*bundle)->sheetName);
    tellWarnings(context.dialogs, reading->warnings);
    context.editing->begin(reading->data, QString(), mediaOf(**bundle, *reading, path));
    return std::optional(generalDataScreen(reading->kind));
}

} // namespace

std::optional<QString> openSheetForEditing(ScreenContext &context, const QString &path) {
    if (!context.editing)
        return std::nullopt;
    const Result<OpenedSheet> reading = readSheetFile(path);
    if (!reading) {
        // A page the reader cannot take, or too big for a sheet: perhaps a one-file page.
        if (reading.error().kind != FailureKind::File) {
            if (const std::optional<std::optional<QString>> opened = openPageBundle(context, path))
                return *opened;
        }
        context.dialogs.showMessage(reading.error().reason);
        return std::nullopt;
    }
    tellWarnings(context.dialogs, reading->warnings);
    context.editing->begin(reading->data);
    return generalDataScreen(reading->kind);
}

} // namespace fitxes
