#pragma once

namespace fitxes {

// The wait cursor over the whole program while an action that can take a while runs; the
// cursor before it comes back however the scope is left. Guards nest.
class BusyCursor final {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace fitxes
