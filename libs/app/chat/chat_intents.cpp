/*
 * Hands each assistant intent to the chat function that carries it out, chosen by the intent's
 * type.
 */
#include "app/chat/chat_intents.h"

#include "app/chat/chat_settings_rows.h"

namespace velk::intent {

void apply_intent(App& app, const EditAiSettings& e) { apply_ai_settings_edit(app, e); }

void apply_intent(App& app, const Chat& c) { apply_chat_action(app, c.action); }

}  // namespace velk::intent
