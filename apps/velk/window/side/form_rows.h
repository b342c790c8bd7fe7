#pragma once
// Small row bodies that other windows draw: a collection row's two buttons and the framed body of
// a script form's container element. Neither changes the project: they queue commands or set
// requests. The new-material form's texture row is velk/window/shared_rows'.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_intents.h"
#include "core/json/value.h"

namespace velk {

// "Apply to the kitchen" queues `collection.apply` with the collection's name on the window's
// command list; "Price list (Excel)…" makes the collection the window's price-list request,
// replacing an earlier one.
void collection_row_actions(std::vector<intent::RunCommand>& commands, std::string_view collection,
                            std::optional<std::string>& price_list_request);

// The caption in strong text, then each element of the element's `Children` array drawn by
// `show_element` (the script form's own drawing, with its event list).
void script_group_box(std::string_view caption, const json::Value& element,
                      const std::function<void(const json::Value& child)>& show_element);

}  // namespace velk
