#pragma once

#include <QtGlobal>
#include <array>

namespace fitxes {

// A fixed array whose slots are numbered from 1, as the record's arrays are everywhere.
template<typename T, int Count> class OneBasedArray final {
public:
    static constexpr int size() { return Count; }

    T &operator[](int slot) {
        Q_ASSERT(slot >= 1 && slot <= Count);
        return m_slots[static_cast<std::size_t>(slot - 1)];
    }
    const T &operator[](int slot) const {
        Q_ASSERT(slot >= 1 && slot <= Count);
        return m_slots[static_cast<std::size_t>(slot - 1)];
    }

    bool operator==(const OneBasedArray &) const = default;

private:
    std::array<T, Count> m_slots{};
};

} // namespace fitxes
