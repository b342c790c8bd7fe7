#pragma once
// What the assistant settings box shows and what its controls change, as plain functions: which
// rows are there, the model field's rule (no entry equal to a built-in model), the key field, the
// effort list, the model-list button, and the save after a change.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/chat/chat_intents.h"
#include "app/chat/chat_settings.h"

namespace velk {

struct App;
struct ChatState;
namespace intent {
struct EditAiSettings;
}

// The rows under "Provider" and "Model", which are always there.
struct AiSettingsRows {
  bool cloud = false;   // "VELK cloud": Anthropic
  bool key = false;     // "API key": not Anthropic, or not through VELK cloud
  bool server = false;  // "Server": the OpenAI-compatible provider
  bool effort = false;  // "Effort": Anthropic, with or without VELK cloud
  bool operator==(const AiSettingsRows&) const = default;
};
AiSettingsRows ai_settings_rows(const AiSettings& settings);

// The model field's text at the start of a frame: the provider's entry as stored, else its model.
std::string model_field_text(const AiSettings& settings);
// The text typed into the model field (when it differs from what the frame started with): kept as
// the provider's entry unless blank or the built-in model, which remove the entry.
void set_model_text(AiSettings& settings, std::string_view text);

// The provider's key entry, made empty when there is none yet (the save that follows keeps it).
std::string& key_field_text(AiSettings& settings);
// The note beside the key field: where no secret store outlives the run, a typed key is kept for
// this run only, and the user is told so; none otherwise.
std::optional<std::string_view> key_field_note(const AiSettings& settings);
// The button beside the key: what it shows while the key is masked or shown.
std::string_view key_toggle_label(bool key_shown);

// The effort list: the stored value and its label (translated where drawn).
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> effort_choices = {{
    {"", "model's default"}, {"low", "low"}, {"medium", "medium"}, {"high", "high"}}};

// The model-list button: "Load the model list", enabled when a key resolves, or a disabled
// "Loading…" while a list is on its way.
struct ModelListButton {
  std::string_view label;
  bool enabled = false;
  bool operator==(const ModelListButton&) const = default;
};
ModelListButton model_list_button(const ChatState& chat, const Login& login);

// After the box has been drawn: saves the settings when any field differs from `before`; a
// failure becomes the status text (in the window's language).
void save_changed_ai_settings(App& app, const AiSettings& before);

// The box's intent: the settings taken over and saved when changed, the provider's loaded models
// emptied when one was chosen, the key's mask flipped, a model-list load started (when none
// runs), the provider's key page opened (a failure becomes the status text).
void apply_ai_settings_edit(App& app, const intent::EditAiSettings& edit);

}  // namespace velk
