#pragma once

#include "Result.h"

#include <QString>
#include <functional>

namespace fitxes {

// Opens a page of this machine in the desktop's web browser.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // Done once a browser was started on the page; otherwise why not, in Catalan.
    virtual Result<void> openPage(const QString &path) = 0;
    // This browser as the preview takes it (PageOpener).
    std::function<Result<void>(const QString &)> opener() {
        return [this](const QString &page) { return openPage(page); };
    }
};

} // namespace fitxes
