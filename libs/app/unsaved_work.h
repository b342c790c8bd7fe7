#pragma once
// The "Unsaved work" window's decisions: its rows, the copies' ages, and what Open, Delete and
// closing the window do.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/any_intent.h"
#include "app/recovery.h"

namespace velk {

struct App;

// "{} min ago" under two hours, "{} h ago" under two days, else the date; translated.
std::string recovery_age_text(std::uint64_t saved, std::uint64_t now);

struct RecoveryRow {
  std::string label;  // "{name} — {age}"
  std::string hover;  // the copy's file, or "not saved to a file yet"
  bool operator==(const RecoveryRow&) const = default;
};
// One row per copy, in list order; texts translated.
std::vector<RecoveryRow> recovery_list_rows(const std::vector<RecoveredCopy>& copies, std::uint64_t now);

// What the window's clicks of one frame ask for, in the order they are acted on: Delete, then
// Open (of the row as it stands after the delete), then the closed window.
struct UnsavedWorkClicks {
  std::optional<std::size_t> deleted, opened;
  bool closed = false;
};
Outbox unsaved_work_intents(const UnsavedWorkClicks& clicks);

// The copy leaves the list and its file goes.
void delete_recovered_copy(App& app, std::size_t index);
// The copy leaves the list and opens as a changed document (in place of an untouched new
// project, else in a new tab); a copy that does not load leaves its error as the window message
// and its file in place.
void open_recovered_copy(App& app, std::size_t index);
// The window closed: the copies stay in the folder for the next start.
void dismiss_recovered_copies(App& app);

}  // namespace velk
