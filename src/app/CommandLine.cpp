/*
 * Turns the arguments into a CommandLine that says what to do and what to print, and prints
 * nothing itself. Parser errors are settled first, then help, then version, and only then the
 * number of sheets, so the first case that applies decides the result.
 */
#include "CommandLine.h"

#include "AppTitle.h"

#include <QCommandLineParser>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Our own text, in Catalan whatever the machine's language, and with no need of the Qt
// translation that is loaded only once the application runs.
QString helpText() {
    return u"Ús: %1 [opcions] [fitxa]\n"
           u"Crea fitxes d'exercicis (relacions, test i text ocult) com a pàgines web.\n"
           u"\n"
           u"Opcions:\n"
           u"  -h, --help     Mostra aquesta ajuda.\n"
           u"  -v, --version  Mostra la versió del programa.\n"
           u"\n"
           u"Arguments:\n"
           u"  fitxa          Una fitxa desada pel programa, que s'obre per canviar-la.\n"_s.arg(
               AppName);
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Mostra aquesta ajuda."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Mostra la versió del programa."_s);
    parser.addOption(help);
    parser.addOption(version);

    CommandLine line;
    // Unlike process(), parse() reports a bad line instead of ending the program. An unknown
    // option has a name to show; other errors, such as a value given to --help, have only the
    // parser's text.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        line.action = CommandLine::Action::Refused;
        line.text = unknown.isEmpty()
                        ? u"Aquesta línia d'ordres no s'entén: %1"_s.arg(parser.errorText())
                        : u"Opció desconeguda: %1"_s.arg(unknown.constFirst());
        line.text += u"\nVegeu «%1 --help».\n"_s.arg(AppName);
        return line;
    }
    // Help comes before version, so -h -v prints the help, and either one wins over a surplus of
    // sheets.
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
    if (sheets.size() > 1) {
        line.action = CommandLine::Action::Refused;
        line.text = u"Es pot obrir una sola fitxa alhora.\nVegeu «%1 --help».\n"_s.arg(AppName);
        return line;
    }
    // Made absolute against the current folder: a.html typed in /tmp becomes /tmp/a.html. Whether
    // it exists is not checked here.
    if (!sheets.isEmpty())
        line.sheet = QFileInfo(sheets.constFirst()).absoluteFilePath();
    return line;
}

} // namespace fitxes
