#pragma once
// Results: a value or an English error text. Nothing is thrown across a module border.
#include <expected>
#include <string>
#include <utility>

namespace velk {

template <class T>
using Result = std::expected<T, std::string>;
using Status = Result<void>;

inline std::unexpected<std::string> fail(std::string_view message) { return std::unexpected(std::string(message)); }

namespace detail {
template <class T>
T take_value(std::expected<T, std::string>&& r) { return std::move(r).value(); }
inline void take_value(std::expected<void, std::string>&&) {}
}  // namespace detail

}  // namespace velk

// Evaluates a Result; on error returns it from the enclosing function, else yields the value.
// `auto x = VELK_TRY(f());` or `VELK_TRY(g());` for a Status.
#define VELK_TRY(...)                                                        \
  ({                                                                         \
    auto velk_try_result_ = (__VA_ARGS__);                                   \
    if (!velk_try_result_) return std::unexpected(std::move(velk_try_result_).error()); \
    ::velk::detail::take_value(std::move(velk_try_result_));                 \
  })
