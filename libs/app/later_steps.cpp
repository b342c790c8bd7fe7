#include "app/later_steps.h"

#include "app/chat_state.h"

namespace velk {

void sync_document_chats(App&) {}
void take_assistant_events(App& app) { take_model_list_answer(app); }

}  // namespace velk
