#pragma once
// What the App's own steps ask of the assistant's chat, which lives in the library above it
// (app_chat): `install_chat` (app/chat/chat_install.h) fills these in where a window's App is
// made. Left empty, the App runs without a chat.
#include <filesystem>

namespace velk {

struct App;

struct ChatHooks {
  // The frame's chat steps: the chats bound to the active document's file, the turn's and the
  // model list's waiting events taken.
  void (*frame_step)(App& app) = nullptr;
  // The chats bound again after a document's file changed outside the frame's steps.
  void (*sync_documents)(App& app) = nullptr;
  // The active document was just saved under its path.
  void (*document_saved)(App& app) = nullptr;
  // Whether the assistant's settings file in the configuration folder holds API keys in the clear.
  bool (*settings_hold_keys)(const std::filesystem::path& config_folder) = nullptr;
};

}  // namespace velk
