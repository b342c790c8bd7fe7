#pragma once
// The frame's steps and the document operations' calls that later parts of the window fill in:
// each does nothing yet, so that the order of the frame and of the operations is fixed now.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velk {

struct App;
struct WindowRequests;

// The autosave pass over the changed documents; the error text of its last failed write.
std::optional<std::string> run_autosave_pass(App& app);
// Deletes a document's recovery copy (id 0: none).
void remove_recovery_copy(App& app, std::uint64_t recovery_id);
// Puts the file at the front of the recent files.
void add_recent_file(App& app, const std::filesystem::path& path);
// Every waiting window-link request, in arrival order.
void serve_link_requests(App& app);
// Binds the chats to the active document's file.
void sync_document_chats(App& app);
// The chat turn's and the model list's waiting events.
void take_assistant_events(App& app);
// The reply of the server-document job, when one is running.
void poll_document_job(App& app, WindowRequests& requests);

}  // namespace velk
