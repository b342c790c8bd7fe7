#include "app/later_steps.h"

namespace velk {

void take_account_reply(App&) {}
void sync_document_chats(App&) {}
void take_assistant_events(App&) {}
void poll_document_job(App&, WindowRequests&) {}

}  // namespace velk
