#pragma once

#include "WebBrowser.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace fitxes::testing {

// Opens nothing: records each page it is asked to open, and fails with a given reason when
// told to.
class ScriptedBrowser final : public WebBrowser {
public:
    Result<void> openPage(const QString &path) override {
        m_opened.append(path);
        if (m_onOpen)
            m_onOpen();
        if (m_failure)
            return Failure{*m_failure, FailureKind::File, path};
        return {};
    }

    void failWith(const QString &reason) { m_failure = reason; }
    // Runs as each page is opened, e.g. to see what the user was told before.
    void onOpen(std::function<void()> action) { m_onOpen = std::move(action); }
    const QStringList &opened() const { return m_opened; }

private:
    QStringList m_opened;
    std::optional<QString> m_failure;
    std::function<void()> m_onOpen;
};

} // namespace fitxes::testing
