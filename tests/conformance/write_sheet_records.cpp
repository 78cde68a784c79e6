// Writes records through the desktop's writers for the player's writer to be compared with.
// Standard input: one JSON object a line, its "kind" ("relacions", "test" or "text") beside the
// record's fields; relation orders are written as given. Standard output: one JSON object a
// line for each, {"bytes": the sheet in base64} or {"refused": the writer's reason}.

#include "RecordJson.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

QJsonObject answer(const std::string &line, const QString &folder) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {{u"error"_s, u"not a JSON object: "_s + error.errorString()}};
    const QJsonObject object = document.object();
    const Result<QByteArray> sheet =
        writtenSheet(object[u"kind"].toString(), recordFromJson(object), folder);
    if (!sheet)
        return {{u"refused"_s, sheet.error().reason}};
    return {{u"bytes"_s, QString::fromLatin1(sheet->toBase64())}};
}

} // namespace

int main(int argc, char *argv[]) {
    const QCoreApplication application(argc, argv);
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "write_sheet_records: no temporary folder\n");
        return 1;
    }
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty())
            continue;
        const QByteArray out =
            QJsonDocument(answer(line, folder.path())).toJson(QJsonDocument::Compact);
        std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}
