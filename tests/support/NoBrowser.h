#pragma once

#include "WebBrowser.h"

namespace fitxes::testing {

// A browser that opens nothing and never fails, for runs that share nothing.
class NoBrowser final : public WebBrowser {
public:
    Result<void> openPage(const QString &) override { return {}; }
};

} // namespace fitxes::testing
