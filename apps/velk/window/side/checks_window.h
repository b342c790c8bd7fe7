#pragma once
// The checks window: the model check's findings, one clickable line each; a click selects the
// parts the finding names.
#include <optional>
#include <span>
#include <vector>

#include "app/any_intent.h"
#include "core/io/reply_records.h"

namespace velk {

struct App;

// Drawn while findings are stored; the close button discards them.
void show_checks_window(const App& app, Outbox& out);
// The window's content: the no-problems label when the list is empty, then the scrolled list.
void checks_window_body(std::span<const Issue> findings, std::optional<std::vector<std::size_t>>& clicked);
// One clickable line per finding; a click on a finding that names parts hands them back.
void checks_findings_list(std::span<const Issue> findings, std::optional<std::vector<std::size_t>>& clicked);

}  // namespace velk
