#pragma once
// The chat panel's conversation as the window holds it: the transcript beside the history, sending
// a message, applying a turn's events, undoing an answer, rewinding to an earlier message, and the
// chats of the active document's file. The drawing only reads this and sends `intent::Chat`.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/chat/chat_events.h"
#include "assistant/chat_file.h"
#include "assistant/conversation.h"
#include "core/json/value.h"

namespace velk {

struct App;

struct TranscriptEntry {
  struct UserMessage {
    std::optional<std::uint64_t> undo_mark;  // the undo count at sending; none for a chat read from its file
    std::string text;
    std::uint32_t pictures = 0;
    std::size_t history_index = 0;
    std::uint64_t document_serial = 0;  // the document whose undo count `undo_mark` is
    bool operator==(const UserMessage&) const = default;
  };
  struct AssistantText {
    std::string text;
    bool operator==(const AssistantText&) const = default;
  };
  struct ToolResult {
    std::string text;
    bool failed = false;
    bool operator==(const ToolResult&) const = default;
  };
  struct ToolLine {
    std::string name;
    std::string description;
    std::optional<ToolResult> result;  // none while the call runs
    bool operator==(const ToolLine&) const = default;
  };
  struct Notice {
    std::string text;
    bool operator==(const Notice&) const = default;
  };
  std::variant<UserMessage, AssistantText, ToolLine, Notice> value;
  bool operator==(const TranscriptEntry&) const = default;
};

// A picture waiting to go with the next message: JPEG or PNG bytes, base64 as the provider takes them.
struct ChatAttachment {
  std::string name;
  std::string mime;
  std::string data;
  bool operator==(const ChatAttachment&) const = default;
};

// The chats' file: never bound before the first frame, then no file or the project's path.
struct ChatsNeverBound {
  bool operator==(const ChatsNeverBound&) const = default;
};
struct ChatsWithoutFile {
  bool operator==(const ChatsWithoutFile&) const = default;
};
using ChatBinding = std::variant<ChatsNeverBound, ChatsWithoutFile, std::filesystem::path>;

struct ChatEditState {
  std::size_t index = 0;
  std::optional<std::string> text;  // none: no message is being edited
};
struct ChatCopied {
  std::size_t index = 0;
  double time = 0;
};
// The undo counts around the last answer's changes, in the history of the document they were made in.
struct AnswerMark {
  std::uint64_t before = 0, after = 0;
  std::uint64_t document_serial = 0;
  bool operator==(const AnswerMark&) const = default;
};

struct ChatSession {
  std::string input;
  // Counts the changes of `input` made elsewhere than in the input box (a send, a revert, the
  // demo): the box, which keeps its own copy while it is being typed in, starts afresh from it.
  std::uint64_t input_generation = 0;
  std::vector<ChatAttachment> pictures;
  std::vector<TranscriptEntry> transcript;
  std::uint64_t id = 0;
  std::uint64_t created = 0;
  std::string title;
  std::optional<std::string> system;
  std::vector<assistant::Message> history;
  assistant::Usage usage;
  std::vector<assistant::Saved> saved;
  ChatBinding bound = ChatsNeverBound{};
  ChatEditState edit;
  std::optional<ChatCopied> copied;
  std::optional<AnswerMark> answer_mark;
  // The running turn's document and its undo count when the turn began.
  std::uint64_t turn_document_serial = 0;
  std::uint64_t turn_start_count = 0;
  bool load_models_once = false;
  bool focus_input = false;  // the input box takes the keyboard focus at its next drawing
  double last_paste = -std::numeric_limits<double>::infinity();  // the last look into the clipboard, in seconds
};

// What the panel asks for in a frame.
namespace chat_action {
struct SetInput {
  std::string text;
  bool operator==(const SetInput&) const = default;
};
struct Send {
  bool operator==(const Send&) const = default;
};
struct Stop {
  bool operator==(const Stop&) const = default;
};
struct UndoAnswer {
  bool operator==(const UndoAnswer&) const = default;
};
struct ToggleSettings {
  bool operator==(const ToggleSettings&) const = default;
};
struct NewChat {
  bool operator==(const NewChat&) const = default;
};
struct OpenChat {
  std::uint64_t id = 0;
  bool operator==(const OpenChat&) const = default;
};
struct DeleteChat {
  std::uint64_t id = 0;
  bool operator==(const DeleteChat&) const = default;
};
struct EditMessage {
  std::size_t index = 0;
  bool operator==(const EditMessage&) const = default;
};
struct SetEditText {
  std::string text;
  bool operator==(const SetEditText&) const = default;
};
struct CancelEdit {
  bool operator==(const CancelEdit&) const = default;
};
struct ResendEdited {
  std::size_t index = 0;
  bool operator==(const ResendEdited&) const = default;
};
struct RevertTo {
  std::size_t index = 0;
  bool operator==(const RevertTo&) const = default;
};
struct Copied {
  std::size_t index = 0;
  double time = 0;
  bool operator==(const Copied&) const = default;
};
struct InputFocused {
  bool operator==(const InputFocused&) const = default;
};
struct AttachFromDialog {
  bool operator==(const AttachFromDialog&) const = default;
};
struct RemovePicture {
  std::size_t index = 0;
  bool operator==(const RemovePicture&) const = default;
};
// A paste into the input box (`seen`: Ctrl+V pressed in this frame) or Ctrl+V held down there.
struct Paste {
  bool seen = false;
  bool held = false;
  double time = 0;
  bool operator==(const Paste&) const = default;
};
// Files dropped on the window while the panel is drawn.
struct DropFiles {
  std::vector<std::filesystem::path> paths;
  bool operator==(const DropFiles&) const = default;
};
}  // namespace chat_action
using ChatAction =
    std::variant<chat_action::SetInput, chat_action::Send, chat_action::Stop, chat_action::UndoAnswer,
                 chat_action::ToggleSettings, chat_action::NewChat, chat_action::OpenChat, chat_action::DeleteChat,
                 chat_action::EditMessage, chat_action::SetEditText, chat_action::CancelEdit,
                 chat_action::ResendEdited, chat_action::RevertTo, chat_action::Copied, chat_action::InputFocused,
                 chat_action::RemovePicture, chat_action::AttachFromDialog, chat_action::Paste,
                 chat_action::DropFiles>;

void apply_chat_action(App& app, const ChatAction& action);

// The text without surrounding white space, cut to n characters with "…" after.
std::string shorten_text(std::string_view text, std::size_t n);
// A tool call in one line: for "command", the design command and its parameters.
std::string describe_tool_call(std::string_view name, const json::Value& args);
// "tokens: 1200 in (800 cached), 300 out"; empty when nothing was spent.
std::string usage_line(const assistant::Usage& usage);

// The input text put in from outside the input box.
void set_chat_input(ChatSession& chat, std::string text);

// The active document's undo count; 0 without a project of its own.
std::uint64_t active_undo_count(const App& app);
// Whether "Revert" on this message undoes changes: it was sent in the active document.
bool message_undoes_here(const App& app, const TranscriptEntry::UserMessage& message);
bool chat_busy(const App& app);
// The count of the "Undo the answer" button; none when it is not offered.
std::optional<std::uint64_t> undo_answer_offer(const App& app);

std::string build_system_text(const App& app);
void send_chat_message(App& app);
void apply_chat_event(App& app, ChatEvent event);
void undo_answer(App& app);
std::optional<std::string> rewind_to_message(App& app, std::size_t index);

std::optional<assistant::Saved> snapshot_chat(const App& app);
void park_current_chat(App& app);
void open_chat(ChatSession& chat, const assistant::Saved& record);
void open_saved_chat(App& app, std::uint64_t id);
void delete_chat(App& app, std::uint64_t id);
void save_chats(App& app);

// The frame's chat steps: binds the chats to the active document's file, and takes the chat turn's
// and the model list's waiting events.
void sync_document_chats(App& app);
void take_assistant_events(App& app);
// The active document was just saved to its file path: a first save or a save under another name
// carries the current chat into that file's chats; the old file's chats stay as they are.
void carry_chats_to_saved_file(App& app);

}  // namespace velk
