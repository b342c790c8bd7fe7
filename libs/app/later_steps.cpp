#include "app/later_steps.h"

namespace velk {

// `sync_document_chats`, `carry_chats_to_saved_file` and `take_assistant_events` are the chat's
// (chat_session.cpp).

}  // namespace velk
