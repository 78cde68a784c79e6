/*
 * Turns the arguments into one CommandLine: a plain run, a text to print, an export or a preview.
 * Lines the parser rejects are refused first, then help and version are answered, then
 * contradictory options are refused, and only after that are the sheet and output filled in. Every
 * refusal goes through one helper, so all of them end with the same pointer to --help.
 */
#include "CommandLine.h"

#include "AppIdentity.h"

#include <QCommandLineParser>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Our own text, in Catalan whatever the machine's language, and with no need of the Qt
// translation that is loaded only once the application runs.
QString helpText() {
    // A single arg call replaces every %1, so the text must hold no other percent sign followed by
    // a digit.
    return u"Ús: %1 [opcions] [fitxa]\n"
           u"     %1 --export-html SORTIDA.html FITXA.html\n"
           u"     %1 --export-scorm SORTIDA.zip [--pass-mark N] FITXA.html\n"
           u"     %1 --preview FITXA.html\n"
           u"Crea fitxes d'exercicis (relacions, test i text ocult) com a pàgines web.\n"
           u"\n"
           u"Opcions:\n"
           u"  -h, --help                 Mostra aquesta ajuda.\n"
           u"  -v, --version              Mostra la versió del programa.\n"
           u"  --export-html SORTIDA      Desa la fitxa com a pàgina única, per obrir-la al\n"
           u"                             navegador sense res més al costat.\n"
           u"  --export-scorm SORTIDA     Desa la fitxa com a paquet SCORM 1.2 per a Moodle.\n"
           u"  --pass-mark N              Amb --export-scorm: el percentatge d'encerts per\n"
           u"                             aprovar, de 0 a 100.\n"
           u"  --preview                  Prova la fitxa al navegador.\n"
           u"\n"
           u"Arguments:\n"
           u"  fitxa                      Una fitxa desada pel programa, que s'obre per "
           u"canviar-la\n"
           u"                             o que es comparteix.\n"
           u"\n"
           u"Les exportacions no necessiten pantalla. Surten amb 0 si han anat bé (els avisos, a "
           u"la\n"
           u"sortida d'errors), amb 1 si han fallat i amb 2 si l'ordre no s'entén.\n"_s.arg(
               AppName);
}

// A command line that cannot be understood, why, and where to look.
CommandLine refusal(const QString &why) {
    CommandLine line;
    line.action = CommandLine::Action::Refused;
    // Both values go in with one call, so a %2 inside why, perhaps from an option the user typed,
    // is not taken for a place to fill.
    line.text = u"%1\nConsulta «%2 --help».\n"_s.arg(why, AppName);
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Mostra aquesta ajuda."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Mostra la versió del programa."_s);
    const QCommandLineOption exportHtml(u"export-html"_s, u"Desa una pàgina única."_s,
                                        u"SORTIDA"_s);
    const QCommandLineOption exportScorm(u"export-scorm"_s, u"Desa un paquet SCORM."_s,
                                         u"SORTIDA"_s);
    const QCommandLineOption passMark(u"pass-mark"_s, u"El percentatge d'encerts per aprovar."_s,
                                      u"N"_s);
    const QCommandLineOption preview(u"preview"_s, u"Prova la fitxa al navegador."_s);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportHtml);
    parser.addOption(exportScorm);
    parser.addOption(passMark);
    parser.addOption(preview);

    // Covers unknown options and also a missing or unexpected value, for which no unknown name
    // exists and the parser's own text is shown.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return refusal(unknown.isEmpty()
                           ? u"Aquesta línia d'ordres no s'entén: %1"_s.arg(parser.errorText())
                           : u"Opció desconeguda: %1"_s.arg(unknown.constFirst()));
    }
    CommandLine line;
    // Help and version come before the checks on combinations, so --help --preview --pass-mark 50
    // still prints the help.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        line.text = helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = u"%1 %2\n"_s.arg(AppName, AppVersion);
        return line;
    }
    const QStringList sheets = parser.positionalArguments();
    // Counts the kinds of sharing asked for, not how often each was typed: --export-html a.html
    // --export-html b.html counts as 1 and is caught by the repeat check further down.
    const int shares =
        int(parser.isSet(exportHtml)) + int(parser.isSet(exportScorm)) + int(parser.isSet(preview));
    if (shares > 1)
        return refusal(
            u"Només es pot fer una cosa alhora: --export-html, --export-scorm o --preview."_s);
    // Refused rather than ignored, so nobody believes a pass mark was applied to a page or a
    // preview.
    if (parser.isSet(passMark) && !parser.isSet(exportScorm))
        return refusal(u"--pass-mark només va amb --export-scorm."_s);
    // The parser's value() gives only the last of several values, so a repeat would silently drop
    // the earlier ones. A repeated --preview is let through, as it has no value to lose.
    if (parser.values(exportHtml).size() > 1 || parser.values(exportScorm).size() > 1 ||
        parser.values(passMark).size() > 1)
        return refusal(u"Cada opció es pot donar una sola vegada."_s);
    if (shares == 1) {
        // Sharing needs exactly one sheet, while a plain run may have none. In --export-html
        // a.html the name is taken as the output, which leaves no sheet, so the line is refused
        // here.
        if (sheets.size() != 1)
            return refusal(u"Cal donar una sola fitxa per compartir."_s);
        line.sheet = QFileInfo(sheets.constFirst()).absoluteFilePath();
        // A preview has no output, so it is complete once the sheet is known.
        if (parser.isSet(preview)) {
            line.action = CommandLine::Action::Preview;
            return line;
        }
        // Exactly one kind was asked for and it is not the preview, so when --export-html is not
        // set, --export-scorm must be.
        const QString output =
            parser.isSet(exportHtml) ? parser.value(exportHtml) : parser.value(exportScorm);
        // An option given an empty value still counts as set, so the empty name has to be caught
        // here.
        if (output.isEmpty())
            return refusal(u"Cal dir on es desa l'exportació."_s);
        line.action = parser.isSet(exportHtml) ? CommandLine::Action::ExportPage
                                               : CommandLine::Action::ExportScorm;
        line.output = QFileInfo(output).absoluteFilePath();
        // Left without a value when the option is absent, which keeps that apart from a mark typed
        // as empty text.
        if (parser.isSet(passMark))
            line.passMark = parser.value(passMark);
        return line;
    }
    // From here on it is a plain run, with action still at its default of Run.
    if (sheets.size() > 1)
        return refusal(u"Es pot obrir una sola fitxa alhora."_s);
    if (!sheets.isEmpty())
        line.sheet = QFileInfo(sheets.constFirst()).absoluteFilePath();
    return line;
}

} // namespace fitxes
