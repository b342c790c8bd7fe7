#pragma once
// The autosave pass: every changed document with an own project gets a recovery copy.
#include <chrono>
#include <optional>
#include <string>

namespace velk {

struct App;

// The time between passes unless the window is given another (App::autosave_period), and the
// wait before a failed pass is tried again.
inline constexpr std::chrono::seconds autosave_interval{30};
inline constexpr std::chrono::seconds autosave_retry{5};

// The active document first, then the other tabs in order; each failed write is one line on the
// diagnostics. The text of the last failure, none when every write succeeded (or nothing was
// due, or there is no configuration folder).
std::optional<std::string> run_autosave_pass(App& app);

}  // namespace velk
