#pragma once

#include "WebBrowser.h"

namespace fitxes {

// The desktop's own web browser: the one xdg-settings names as the default, then Debian's
// x-www-browser, then a few well-known browsers. Never this program, even where it is the
// default for web pages, and never through a shell.
class DesktopWebBrowser final : public WebBrowser {
public:
    Result<void> openPage(const QString &path) override;
};

} // namespace fitxes
