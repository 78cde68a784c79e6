#pragma once

#include "WebBrowser.h"

#include <QStringList>

namespace fitxes::testing {

// Opens nothing: records each page it is asked to open, and fails with a given reason when
// told to.
class ScriptedBrowser final : public WebBrowser {
public:
    std::optional<QString> openPage(const QString &path) override {
        m_opened.append(path);
        return m_failure;
    }

    void failWith(const QString &reason) { m_failure = reason; }
    const QStringList &opened() const { return m_opened; }

private:
    QStringList m_opened;
    std::optional<QString> m_failure;
};

} // namespace fitxes::testing
