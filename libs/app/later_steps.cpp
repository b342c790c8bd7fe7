#include "app/later_steps.h"

namespace velk {

void sync_document_chats(App&) {}
void take_assistant_events(App&) {}

}  // namespace velk
