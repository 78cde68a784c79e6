#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace fitxes {

// Writes a new file beside the target and puts it in the target's place only once every
// byte is written and on disk, so a failure at any step leaves the earlier file untouched.
class FileReplacement final {
public:
    explicit FileReplacement(QString targetPath);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Checks the target and creates the temporary file.
    bool begin();
    bool write(QByteArrayView bytes);
    bool commit();

    QString errorString() const { return m_error; }

private:
    bool fail(const QString &reason);
    void discard();

    QString m_targetPath;
    QString m_finalPath;
    QFile m_temporary;
    unsigned m_mode = 0;
    bool m_keepMode = false;
    QString m_error;
};

} // namespace fitxes
