/*
 * Fills the App's chat hooks with the chat's functions; the frame step binds the chats to the
 * active document before it takes waiting events.
 */
#include "app/chat/chat_install.h"

#include "app/app.h"
#include "app/chat/chat_session.h"
#include "app/chat/chat_settings.h"

namespace velk {

void install_chat(App& app) {
  app.chat_hooks.frame_step = [](App& a) {
    sync_document_chats(a);
    take_assistant_events(a);
  };
  app.chat_hooks.sync_documents = sync_document_chats;
  app.chat_hooks.document_saved = carry_chats_to_saved_file;
  app.chat_hooks.settings_hold_keys = ai_settings_file_holds_keys;
}

}  // namespace velk
