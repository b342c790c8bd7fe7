#pragma once
// The chats of one project, kept beside its file: kitchen.velk has kitchen.chat.json, compact
// JSON {"format":"velk-chat/1","chats":[…]} holding every saved chat with its messages in the form
// the provider clients exchange them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/conversation.h"
#include "core/json/json.h"
#include "core/util/result.h"

namespace velk::assistant {

// One saved chat. `id` is its creation time in milliseconds, `created` the same in seconds.
struct Saved {
  std::uint64_t id = 0;
  std::string title;
  std::uint64_t created = 0;
  std::string provider;  // "anthropic", "openai" or "gemini"
  std::string model;
  std::string system;
  std::vector<Message> history;
  Usage usage;
  bool operator==(const Saved&) const = default;
};

struct ChatFile {
  std::string format;
  std::vector<Saved> chats;
  bool operator==(const ChatFile&) const = default;
};

inline constexpr std::string_view chat_file_format = "velk-chat/1";

// The project's extension replaced by "chat.json" (added when the name has none).
std::filesystem::path chat_file_path(const std::filesystem::path& project_file);

// The chats of a chat file's text, newest first (equal times keep their order). One bad chat
// makes the whole text unreadable.
Result<std::vector<Saved>> parse_chat_file(std::string_view text);
// Compact, every field written, the chats in the given order.
std::string chat_file_text(const std::vector<Saved>& chats);

// The project's saved chats, newest first; none when the file is missing or unreadable.
std::vector<Saved> load_chat_file(const std::filesystem::path& project_file);

// Replaces the chat file by `chats`; an empty list removes it. A file there that cannot be read
// is first kept as "….chat.json.bad" (one line on standard error), so that no chat is lost.
// Errors: "{chat file}: {system's text}".
Status write_chat_file(const std::filesystem::path& project_file, const std::vector<Saved>& chats);

}  // namespace velk::assistant

template <>
struct velk::json::Codec<velk::assistant::Part> {
  static void write(Out& out, const velk::assistant::Part& p);
  static Status read(Source& src, velk::assistant::Part& p);
};

template <>
struct velk::json::Codec<velk::assistant::RawMessage> {
  static void write(Out& out, const velk::assistant::RawMessage& r);
  static Status read(Source& src, velk::assistant::RawMessage& r);
};

template <>
struct velk::json::EnumNames<velk::assistant::Role> {
  static constexpr std::array<std::string_view, 2> names{"User", "Assistant"};
};

template <>
struct velk::json::EnumNames<velk::assistant::Provider> {
  static constexpr std::array<std::string_view, 3> names{"anthropic", "openai", "gemini"};
};

VELK_JSON_EXTERN_RECORD(velk::assistant::Part::Image);
VELK_JSON_EXTERN_RECORD(velk::assistant::Part::Call);
VELK_JSON_EXTERN_RECORD(velk::assistant::Part::Result);
VELK_JSON_EXTERN_RECORD(velk::assistant::Usage);
VELK_JSON_EXTERN_RECORD(velk::assistant::Message);
VELK_JSON_EXTERN_RECORD(velk::assistant::Saved);
VELK_JSON_EXTERN_RECORD(velk::assistant::ChatFile);
