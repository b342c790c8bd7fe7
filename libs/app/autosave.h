#pragma once
// The autosave pass: every changed document with an own project gets a recovery copy.
#include <optional>
#include <string>

namespace velk {

struct App;

// The active document first, then the other tabs in order; each failed write is one line on the
// diagnostics. The text of the last failure, none when every write succeeded (or nothing was
// due, or there is no configuration folder).
std::optional<std::string> run_autosave_pass(App& app);

}  // namespace velk
