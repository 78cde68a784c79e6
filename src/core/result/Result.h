#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <variant>

namespace fitxes {

// What went wrong, as the user is told it.
enum class FailureKind {
    // The system refused a file: missing, locked, full disk.
    File,
    // The record breaks a rule of the format, and was not written.
    Record,
    // A page of ours that is damaged or cut short.
    Page,
    // A file that holds no sheet at all.
    NotASheet,
};

// Why a step failed: the Catalan text shown, its kind, and the file as named where one applies.
struct Failure final {
    QString reason;
    FailureKind kind = FailureKind::File;
    QString fileName;
};

// A value, or the reason there is none. The interface is std::expected's, which g++ 12 lacks in
// C++20: callers read `if (!result) ... result.error().reason`. A Failure converts implicitly,
// so a function returns either its value or the reason.
template<typename T> class Result final {
public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure)
        : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T &value() & { return checkedValue(); }
    const T &value() const & { return const_cast<Result *>(this)->checkedValue(); }
    T &&value() && { return std::move(checkedValue()); }
    T &operator*() & { return checkedValue(); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(checkedValue()); }
    T *operator->() { return &checkedValue(); }
    const T *operator->() const { return &value(); }

    const Failure &error() const {
        Q_ASSERT(!has_value());
        return std::get<1>(m_state);
    }

private:
    T &checkedValue() {
        Q_ASSERT(has_value());
        return std::get<0>(m_state);
    }

    std::variant<T, Failure> m_state;
};

// Done, or the reason it was not.
template<> class Result<void> final {
public:
    Result() = default;
    Result(Failure failure)
        : m_failure(std::move(failure)) {}

    bool has_value() const { return !m_failure; }
    explicit operator bool() const { return has_value(); }
    void value() const { Q_ASSERT(has_value()); }

    const Failure &error() const {
        Q_ASSERT(!has_value());
        return *m_failure;
    }

private:
    std::optional<Failure> m_failure;
};

} // namespace fitxes
