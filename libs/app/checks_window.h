#pragma once
// The checks window's texts and what a clicked finding selects.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/io/reply_records.h"
#include "core/parts/part_key.h"

namespace velk {

struct App;

// "Model analysis — problems: N", translated.
std::string checks_window_title(std::size_t findings);
// The same with the problems the findings stand for (a kind's closing entry counts what it left out).
std::string checks_window_title(std::span<const Issue> findings);
// "Kind: message", both translated before they are put together.
std::string finding_line(const Issue& issue);
// The selection a clicked finding makes in the active document: its parts that still exist, in
// order. None for a read-only Bazis model, whose parts cannot be selected for editing.
std::optional<std::vector<PartKey>> finding_selection(const App& app, std::span<const std::size_t> parts);

}  // namespace velk
