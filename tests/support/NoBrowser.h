#pragma once

#include "WebBrowser.h"

namespace fitxes::testing {

// A browser that opens nothing and never fails, for runs that share nothing.
class NoBrowser final : public WebBrowser {
public:
    std::optional<QString> openPage(const QString &) override { return std::nullopt; }
};

} // namespace fitxes::testing
