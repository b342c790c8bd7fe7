#include "app/later_steps.h"

namespace velk {

std::optional<std::string> run_autosave_pass(App&) { return std::nullopt; }
void remove_recovery_copy(App&, std::uint64_t) {}
void add_recent_file(App&, const std::filesystem::path&) {}
void serve_link_requests(App&) {}
void sync_document_chats(App&) {}
void take_assistant_events(App&) {}
void poll_document_job(App&, WindowRequests&) {}

}  // namespace velk
