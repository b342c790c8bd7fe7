/*
 * Turns what the user finished in a row into JSON and hands it to an editor's queue function. The
 * commits are closures made while the grid is built and called later with the input and the
 * pending edits.
 */
#include "app/editors/editor_rows.h"

#include <algorithm>

#include "app/overloaded.h"

namespace velk {

// The first match wins, so a repeated label hides the later row. The pointer leads into the rows
// and dies with them.
const EditorRow* find_row(std::span<const EditorRow> rows, std::string_view label) {
  const auto it = std::ranges::find(rows, label, &EditorRow::label);
  return it == rows.end() ? nullptr : &*it;
}

json::Value input_json(const RowInput& input) {
  return std::visit(Overloaded{
                        [](const std::string& s) { return json::Value(s); },
                        [](double d) { return json::Value(d); },
                        [](std::uint64_t u) { return json::Value(u); },
                        [](bool b) { return json::Value(b); },
                        [](const NameInput& n) { return n.name ? json::Value(*n.name) : json::Value(nullptr); },
                        [](const OptionalInput& o) { return o.value ? json::Value(*o.value) : json::Value(nullptr); },
                        [](const Point& p) { return json::Value(json::Array{json::Value(p[0]), json::Value(p[1]), json::Value(p[2])}); },
                    },
                    input);
}

// The capture copies the view, not its text, so the field's characters must outlive the commit.
RowCommit commit_as_is(QueueField queue, std::uint32_t id, std::string_view field) {
  return [=](const RowInput& input, PendingEdits& pending) { queue(id, pending, field, input_json(input)); };
}

// The stored value is the one from when the row was built: with 600 stored, 600 queues nothing and
// 650 queues the field. A whole number stays unsigned in the JSON, and an input of another kind is
// dropped.
RowCommit commit_number(QueueField queue, std::uint32_t id, std::string_view field, double stored) {
  return [=](const RowInput& input, PendingEdits& pending) {
    if (const double* value = std::get_if<double>(&input)) {
      if (number_differs(stored, *value)) queue(id, pending, field, json::Value(*value));
    } else if (const std::uint64_t* whole = std::get_if<std::uint64_t>(&input)) {
      if (number_differs(stored, static_cast<double>(*whole))) queue(id, pending, field, json::Value(*whole));
    }
  };
}

}  // namespace velk
