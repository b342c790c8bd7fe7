#pragma once
// The assistant's intents: the chat panel's and the settings box's, with their `apply_intent`.
#include "app/chat/chat_session.h"
#include "app/chat/chat_settings.h"

namespace velk {

struct App;

namespace intent {
// The assistant settings box: the settings as its controls left them (saved when they changed),
// and what else was clicked.
struct EditAiSettings {
  AiSettings settings;
  bool provider_chosen = false;  // the loaded models are emptied
  bool toggle_key_shown = false;
  bool load_models = false;
  bool open_key_page = false;
  bool operator==(const EditAiSettings&) const = default;
};

// The chat panel: what its buttons, keys and fields asked for.
struct Chat {
  ChatAction action;
  bool operator==(const Chat&) const = default;
};

// What `apply` does with each kind (chat_intents.cpp).
void apply_intent(App& app, const EditAiSettings& intent);
void apply_intent(App& app, const Chat& intent);
}  // namespace intent

}  // namespace velk
