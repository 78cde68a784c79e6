#pragma once

#include <QString>
#include <optional>

namespace fitxes {

// Opens a page of this machine in the desktop's web browser.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // Nothing once a browser was started on the page; otherwise why not, in Catalan.
    virtual std::optional<QString> openPage(const QString &path) = 0;
};

} // namespace fitxes
