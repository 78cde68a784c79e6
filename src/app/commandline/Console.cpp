#include "Console.h"

#include <QByteArray>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

void print(const QString &text, std::FILE *stream) {
    // Whole, whatever it holds: a NUL would end a C string, and the rest of the line with it.
    QString line = QString(text).replace(QChar(u'\0'), u"\\0"_s);
    if (!line.endsWith(u'\n'))
        line += u'\n';
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    // Seen before a fatal message ends the program without flushing.
    std::fflush(stream);
}

} // namespace

void printOut(const QString &text) {
    print(text, stdout);
}

void printError(const QString &text) {
    print(text, stderr);
}

} // namespace fitxes
