#pragma once
// The window's answers to the link: `velk mcp` and the window's own assistant drive the active
// document through these, on the interface thread, so that every edit is one undo step of the
// history the window draws.
#include <string_view>

#include "core/json/key_order.h"
#include "core/json/value.h"
#include "core/link/wire.h"

namespace velk {

struct App;

// `window.info`, `save`, `project.get`, `project.replace`, or a design command through
// `run_document_command`, whose log line writes the params' keys in `params_order` (the caller's)
// first. Refusals are in the window's language.
LinkAnswer serve_window_request(App& app, std::string_view command, json::Value params,
                                const json::KeyOrder& params_order = {});

// Every request waiting on the App's channel, in arrival order; one whose caller has given up
// (its deadline passed) is dropped unanswered.
void serve_link_requests(App& app);

}  // namespace velk
