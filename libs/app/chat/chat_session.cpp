/*
 * Runs the current chat and the list of saved ones, driven by the panel's actions, the events of a
 * running turn and changes of the active document. Sending adds the message to the transcript and
 * starts a turn on a copy of the history; the turn's events then fill the transcript, and its last
 * one replaces the session's history. The history is what is stored, the transcript is what is
 * shown, and open_chat rebuilds the second from the first. Undo counts recorded with messages and
 * answers let the document be taken back along with the chat. While a turn is set, sending,
 * rewinding and switching chats are refused.
 */
#include "app/chat/chat_session.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "app/account/account_state.h"
#include "app/app.h"
#include "app/chat/chat_pictures.h"
#include "app/chat/chat_prompt.h"
#include "app/chat/chat_state.h"
#include "app/command.h"
#include "core/i18n/language.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/writer.h"

namespace velk {

namespace {

using assistant::Message;
using assistant::Part;
using assistant::Role;
using assistant::Saved;
using Entry = TranscriptEntry;

// The code point starting at `at`, and its length in bytes; a stray byte counts as one character.
std::pair<char32_t, std::size_t> code_point_at(std::string_view s, std::size_t at) {
  const auto b = static_cast<unsigned char>(s[at]);
  // The lead byte's top bits give the length. For C3 A9 it is 2, and the value is (0x03 << 6) |
  // 0x29 = 0xE9. `at` must lie inside the text.
  const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text counts as one byte, so callers that advance by the
  // length never pass the end.
  if (at + n > s.size()) return {b, 1};
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
  return {c, n};
}

bool is_white(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The result is a view into the argument, which must outlive it.
std::string_view trim_white(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size()) {
    const auto [c, n] = code_point_at(s, start);
    if (!is_white(c)) break;
    start += n;
  }
  // UTF-8 is read forwards, so the end is found by remembering where the last non-white character
  // stopped: "  a b " gives start 2 and kept 5, hence "a b". With nothing but white space both are
  // equal and the view is empty.
  std::size_t end = start, kept = start;
  while (end < s.size()) {
    const auto [c, n] = code_point_at(s, end);
    end += n;
    if (!is_white(c)) kept = end;
  }
  return s.substr(start, kept - start);
}

ChatSession& session(App& app) { return app.chat->session; }

void add_notice(App& app, std::string text) { session(app).transcript.push_back({Entry::Notice{std::move(text)}}); }

// Milliseconds since 1970, with a clock set before that giving 0 rather than wrapping to a huge
// number.
std::uint64_t now_milliseconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

// The command's result is dropped; rewind_to_message recognises an undo that did nothing by the
// count staying the same.
void run_undo(App& app) { (void)run_document_command(app, "undo", json::Value(json::Object{})); }

// The editor is open exactly while `edit.text` holds a value, even an empty one.
void close_editor(ChatSession& chat) { chat.edit.text.reset(); }

// Opening this record is how the session is reset to a new chat.
const Saved empty_chat{};

// The undo count of the open document of that serial; none when it is closed or has no project.
std::optional<std::uint64_t> undo_count_of(const App& app, std::uint64_t serial) {
  for (const Document& d : app.documents)
    if (d.serial == serial && d.history) return d.history->undo.size();
  return std::nullopt;
}


// The answer mark applies: the panel is idle and the active document is the answer's, at the
// count the answer left.
bool answer_mark_applies(const App& app) {
  const auto& mark = app.chat->session.answer_mark;
  // One more step in the document moves the count off `after`, and undoing would then take away
  // that step instead of the answer's. The mark itself stays, so it applies again when the count
  // comes back.
  return mark && !chat_busy(app) && active_document(app).serial == mark->document_serial &&
         active_undo_count(app) == mark->after;
}

void apply_turn_finished(App& app, ChatEvent::TurnFinished finished) {
  ChatSession& chat = session(app);
  // The history is taken over on failure too, so what the turn got done before it ended is kept.
  chat.history = std::move(finished.history);
  if (!finished.outcome) {
    const std::string& error = finished.outcome.error();
    // The outcome is recognised by its English text, before translation. This wording and the
    // prefix below must match what the turn reports.
    if (error == "stopped by the user") {
      add_notice(app, translate(msg("Stopped.")));
    } else {
      if (error.starts_with("check the model name")) {
        app.chat->settings_shown = true;
        // Only a request: take_assistant_events starts the loading after it has worked through the
        // events.
        chat.load_models_once = true;
      }
      add_notice(app, translate(error));
    }
  }
  // From here the chat is no longer busy, so the answer mark set below can apply and
  // sync_document_chats works again.
  app.chat->turn.reset();
  // The answer's steps are in the history of the document the turn began on, wherever its tab is.
  const std::optional<std::uint64_t> now = undo_count_of(app, chat.turn_document_serial);
  // A turn begun at count 5 that leaves 8 is marked 5 to 8. An answer that added no steps, or
  // whose document is closed, leaves no mark.
  if (now && chat.turn_start_count < *now) chat.answer_mark = AnswerMark{chat.turn_start_count, *now, chat.turn_document_serial};
  else chat.answer_mark.reset();
  save_chats(app);
}

std::optional<std::filesystem::path> active_path(const App& app) { return active_document(app).file_path; }

// Binds the chats to a file and makes its newest chat the current one.
void bind_and_open_newest(App& app, const std::filesystem::path& path) {
  ChatSession& chat = session(app);
  chat.bound = path;
  // save_chats writes the current chat first, so the front of the file is the chat to reopen. It
  // leaves the list because `saved` never holds the current chat.
  std::vector<Saved> loaded = assistant::load_chat_file(path);
  if (loaded.empty()) {
    open_chat(chat, empty_chat);
  } else {
    open_chat(chat, loaded.front());
    loaded.erase(loaded.begin());
  }
  chat.saved = std::move(loaded);
}

// Drops the chats from memory without writing them. The ChatsWithoutFile state lets the new chat
// stay when the document gets a path later.
void unbind(App& app) {
  ChatSession& chat = session(app);
  chat.bound = ChatsWithoutFile{};
  chat.saved.clear();
  open_chat(chat, empty_chat);
}

}  // namespace

// Counts characters, not bytes, so a multi-byte character is never split. "abcdef" cut to 3 gives
// "abc…", while a text of exactly n characters gets no ellipsis.
std::string shorten_text(std::string_view text, std::size_t n) {
  const std::string_view trimmed = trim_white(text);
  std::size_t at = 0, count = 0;
  while (at < trimmed.size() && count < n) {
    at += code_point_at(trimmed, at).second;
    ++count;
  }
  if (at >= trimmed.size()) return std::string(trimmed);
  return std::string(trimmed.substr(0, at)) + "…";
}

std::string describe_tool_call(std::string_view name, const json::Value& args) {
  // A command call reads as its name and parameters, such as `undo {}`. Other tools, and a command
  // call without a string name, show their whole arguments.
  if (name == "command") {
    if (const json::Value* command = args.find("command"); command != nullptr && command->is_string()) {
      const json::Value* params = args.find("params");
      return command->as_string() + " " + (params != nullptr ? json::to_compact(*params) : std::string());
    }
  }
  return json::to_compact(args);
}

std::string usage_line(const assistant::Usage& usage) {
  if (usage.input + usage.output == 0) return {};
  return fmt::format(fmt::runtime(translate(msg("tokens: {} in ({} cached), {} out"))), usage.input, usage.cached,
                     usage.output);
}

std::uint64_t active_undo_count(const App& app) {
  const Document& d = active_document(app);
  // A document without a history also counts as 0; callers that must tell the two apart look at
  // `history` first.
  return d.history ? d.history->undo.size() : 0;
}

bool chat_busy(const App& app) { return app.chat->turn.has_value(); }

std::optional<std::uint64_t> undo_answer_offer(const App& app) {
  if (!answer_mark_applies(app)) return std::nullopt;
  const AnswerMark& mark = *app.chat->session.answer_mark;
  // The number of steps undo_answer would take back: 3 for a mark from 5 to 8.
  return mark.after - mark.before;
}

bool message_undoes_here(const App& app, const TranscriptEntry::UserMessage& message) {
  // Messages rebuilt from a stored chat have no undo mark, so rewinding to them never touches the
  // document.
  return message.undo_mark && message.document_serial == active_document(app).serial;
}

void set_chat_input(ChatSession& chat, std::string text) {
  chat.input = std::move(text);
  // The generation rises when the program replaces the text. Typing arrives through SetInput,
  // which leaves it alone, so the two kinds of change can be told apart.
  ++chat.input_generation;
}

std::string build_system_text(const App& app) {
  const std::string code = current_language();
  const char* language = code == "ru" ? "Russian" : code == "uz" ? "Uzbek (Latin script)" : "English";
  std::string project;
  if (const auto path = active_path(app)) {
    // The assistant's tools resolve a relative path elsewhere than the window did.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(*path, ec);
    // The error-code form does not throw; when no absolute path can be made, the path goes into
    // the text as it was given.
    if (ec) full = *path;
    // Removes "." and ".." by text alone, without touching the disk, so the named folder reads
    // plainly.
    full = full.lexically_normal();
    project = fmt::format("The project file is {}; save files in {}.", full.string(), full.parent_path().string());
  } else {
    project = "The project is not saved yet: before saving files, ask the user where.";
  }
  return fmt::format("{}\n\n{}\nThe window's language is {}; answer in the language the user writes in.",
                     chat_builtin_prompt, project, language);
}

void send_chat_message(App& app) {
  ChatSession& chat = session(app);
  const std::string text(trim_white(chat.input));
  // The refusals come before anything is changed, so the typed text and the waiting pictures are
  // still there afterwards. A message of pictures alone is allowed.
  if (text.empty() && chat.pictures.empty()) return;
  if (chat_busy(app)) return;
  if (resolve_ai_settings(app.chat->settings, app.account->login).key.empty()) {
    app.chat->settings_shown = true;
    add_notice(app, translate(msg("Enter an API key in the settings above.")));
    return;
  }
  // A document without an undo history is the read-only kind.
  if (!active_document(app).history) {
    add_notice(app, translate(msg("the window shows a Bazis model, read-only — press “Make editable”")));
    return;
  }
  // Built once and kept with the chat, so later messages go out under the same system text even
  // when the project's path or the language has changed since.
  if (!chat.system) chat.system = build_system_text(app);
  std::vector<Part> parts;
  // Pictures go before the text, an order open_chat relies on when it rebuilds the message. Their
  // data is moved out, so the list is counted and cleared right after.
  for (ChatAttachment& picture : chat.pictures) parts.push_back({Part::Image{picture.mime, std::move(picture.data)}});
  const auto picture_count = static_cast<std::uint32_t>(chat.pictures.size());
  chat.pictures.clear();
  if (!text.empty()) parts.push_back({Part::Text{text}});
  // An empty history means the first message of a chat, which gives it its identity: an id of
  // 1700000000123 ms gives a creation time of 1700000000 s. The title stays empty when only
  // pictures are sent.
  if (chat.history.empty()) {
    chat.id = now_milliseconds();
    chat.created = chat.id / 1000;
    chat.title = shorten_text(text, 60);
  }
  const std::uint64_t serial = active_document_serial(app);
  // The history's present size is the index this message will have there, as it is appended to the
  // copy below. rewind_to_message cuts at that index.
  chat.transcript.push_back({Entry::UserMessage{active_undo_count(app), text, picture_count, chat.history.size(), serial}});
  set_chat_input(chat, "");
  app.show_start_page = false;
  // The new message goes into a copy. The session's own history lacks it until the turn finishes,
  // so a snapshot taken during a first turn finds no chat to save.
  std::vector<Message> history = chat.history;
  history.push_back(Message{Role::User, std::move(parts), std::nullopt});
  // Recorded before the turn starts, since apply_turn_finished compares them with the count the
  // answer leaves, even if another tab is active by then.
  chat.turn_document_serial = serial;
  chat.turn_start_count = active_undo_count(app);
  chat.answer_mark.reset();
  start_chat_turn(app, *chat.system, std::move(history));
}

void apply_chat_event(App& app, ChatEvent event) {
  ChatSession& chat = session(app);
  std::visit(
      [&](auto&& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, ChatEvent::ReplyText>) {
          chat.transcript.push_back({Entry::AssistantText{std::move(e.text)}});
        } else if constexpr (std::is_same_v<E, ChatEvent::ToolCallStarted>) {
          chat.transcript.push_back({Entry::ToolLine{e.name, describe_tool_call(e.name, e.args), std::nullopt}});
        } else if constexpr (std::is_same_v<E, ChatEvent::ToolCallDone>) {
          // Searches from the end for the newest tool line still without a result, passing over
          // text and finished calls. With no such line the result is dropped.
          for (auto it = chat.transcript.rbegin(); it != chat.transcript.rend(); ++it) {
            auto* line = std::get_if<Entry::ToolLine>(&it->value);
            if (line == nullptr || line->result) continue;
            line->result = Entry::ToolResult{std::move(e.text), e.failed};
            break;
          }
        } else if constexpr (std::is_same_v<E, ChatEvent::StepUsage>) {
          // Usage adds up over the steps of the whole chat, not of one answer.
          chat.usage.input += e.usage.input;
          chat.usage.output += e.usage.output;
          chat.usage.cached += e.usage.cached;
        } else if constexpr (std::is_same_v<E, ChatEvent::TurnFinished>) {
          apply_turn_finished(app, std::move(e));
        }
      },
      std::move(event.value));
}

void undo_answer(App& app) {
  ChatSession& chat = session(app);
  // Checked again here, because the document may have changed since the offer was shown.
  if (!answer_mark_applies(app)) return;
  for (std::uint64_t i = chat.answer_mark->before; i < chat.answer_mark->after; ++i) run_undo(app);
  chat.answer_mark.reset();
}

std::optional<std::string> rewind_to_message(App& app, std::size_t index) {
  ChatSession& chat = session(app);
  if (index >= chat.transcript.size() || chat_busy(app)) return std::nullopt;
  const auto* user = std::get_if<Entry::UserMessage>(&chat.transcript[index].value);
  if (user == nullptr) return std::nullopt;
  // A copy, because the transcript entry is erased before the text is returned.
  const Entry::UserMessage message = *user;
  // A message sent in another document leaves this one's history alone.
  if (message_undoes_here(app, message)) {
    // Undoes until the document is back at the count it had when the message was sent. From 8 with
    // a mark of 5 that is three steps; a count already at or below the mark needs none.
    while (active_document(app).history && active_undo_count(app) > *message.undo_mark) {
      const std::uint64_t before = active_undo_count(app);
      run_undo(app);
      // An undo that leaves the count unchanged would otherwise repeat for ever.
      if (active_undo_count(app) == before) break;
    }
  }
  const std::size_t h = message.history_index;
  // The history may lack the message, for instance when it is no longer than this index; then only
  // the transcript is cut.
  if (h < chat.history.size()) {
    const std::vector<Part>& parts = chat.history[h].parts;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (const auto* image = parts[k].as<Part::Image>()) {
        // Pictures return to the waiting list so they can be sent again. The history keeps no file
        // names, so they are named by their place in the message.
        chat.pictures.push_back({fmt::format(fmt::runtime(translate(msg("picture {}"))), k + 1), image->mime, image->data});
      }
    }
    chat.history.erase(chat.history.begin() + static_cast<std::ptrdiff_t>(h), chat.history.end());
  }
  chat.transcript.erase(chat.transcript.begin() + static_cast<std::ptrdiff_t>(index), chat.transcript.end());
  chat.answer_mark.reset();
  close_editor(chat);
  // Rewinding to the first message empties the history, so the chat leaves the file here, and the
  // next message starts one with a new id.
  save_chats(app);
  return message.text;
}

std::optional<Saved> snapshot_chat(const App& app) {
  const ChatSession& chat = app.chat->session;
  // A chat without history is not worth a record; callers take this as nothing to keep.
  if (chat.history.empty()) return std::nullopt;
  const AiSettings& settings = app.chat->settings;
  return Saved{.id = chat.id,
               .title = chat.title,
               .created = chat.created,
               .provider = std::string(provider_info(chosen_provider(settings)).name),
               .model = resolve_ai_settings(settings, app.account->login).model,
               .system = chat.system.value_or(""),
               .history = chat.history,
               .usage = chat.usage};
}

void save_chats(App& app) {
  const auto* path = std::get_if<std::filesystem::path>(&session(app).bound);
  // Chats of a document without a file live in memory only.
  if (path == nullptr) return;
  std::vector<Saved> chats = session(app).saved;
  if (std::optional<Saved> current = snapshot_chat(app)) {
    // Removing an equal id first keeps a chat from being stored twice, and the front place is what
    // makes it the one reopened next time.
    std::erase_if(chats, [&](const Saved& s) { return s.id == current->id; });
    chats.insert(chats.begin(), std::move(*current));
  }
  // A failed write shows in the status line, and the chats in memory stay as they are.
  if (Status written = assistant::write_chat_file(*path, chats); !written) app.status_text = written.error();
}

void open_chat(ChatSession& chat, const Saved& record) {
  std::vector<Entry> entries;
  // Pairs each call's id with the index of its line. An index stays right when `entries` grows,
  // where a pointer would not.
  std::vector<std::pair<std::string, std::size_t>> calls;
  // Finds the user entry still waiting for its text, so one message becomes one entry: two images
  // and then "hi" make an entry with 1 picture, then 2, then the text.
  auto last_empty_user = [&]() -> Entry::UserMessage* {
    if (entries.empty()) return nullptr;
    auto* user = std::get_if<Entry::UserMessage>(&entries.back().value);
    return user != nullptr && user->text.empty() ? user : nullptr;
  };
  for (std::size_t k = 0; k < record.history.size(); ++k) {
    const Message& message = record.history[k];
    for (const Part& part : message.parts) {
      if (const auto* text = part.as<Part::Text>()) {
        if (message.role == Role::Assistant) {
          if (!trim_white(text->text).empty()) entries.push_back({Entry::AssistantText{text->text}});
        } else if (Entry::UserMessage* user = last_empty_user()) {
          user->text = text->text;
        } else {
          // No undo mark is given, as the stored record says nothing of the document's undo steps;
          // `k` ties the entry to its place in the history for rewinding.
          entries.push_back({Entry::UserMessage{std::nullopt, text->text, 0, k}});
        }
      } else if (part.as<Part::Image>() != nullptr) {
        if (message.role == Role::Assistant) continue;
        if (Entry::UserMessage* user = last_empty_user()) ++user->pictures;
        else entries.push_back({Entry::UserMessage{std::nullopt, "", 1, k}});
      } else if (const auto* call = part.as<Part::Call>()) {
        calls.emplace_back(call->id, entries.size());
        entries.push_back({Entry::ToolLine{call->name, describe_tool_call(call->name, call->args), std::nullopt}});
      } else if (const auto* result = part.as<Part::Result>()) {
        const auto found = std::ranges::find(calls, result->id, &std::pair<std::string, std::size_t>::first);
        // A result whose call is not in the history has no line to go to and is left out.
        if (found == calls.end()) continue;
        if (auto* line = std::get_if<Entry::ToolLine>(&entries[found->second].value)) {
          std::string joined;
          for (const Part& p : result->content) {
            // Only text parts are shown, joined by line breaks; the full result stays in the
            // history.
            if (const auto* t = p.as<Part::Text>()) joined += (joined.empty() ? "" : "\n") + t->text;
          }
          line->result = Entry::ToolResult{std::move(joined), result->error};
        }
      }
    }
  }
  chat.transcript = std::move(entries);
  chat.id = record.id;
  chat.title = record.title;
  chat.created = record.created;
  chat.usage = record.usage;
  chat.history = record.history;
  // An empty system text becomes none, so the next message builds it afresh.
  chat.system = record.system.empty() ? std::nullopt : std::optional<std::string>(record.system);
  // The mark and the open editor refer to the chat being left. The typed input and waiting
  // pictures are not touched.
  chat.answer_mark.reset();
  close_editor(chat);
}

// Changes memory only, so callers save afterwards. An empty current chat is not added to the list.
void park_current_chat(App& app) {
  ChatSession& chat = session(app);
  if (std::optional<Saved> current = snapshot_chat(app)) {
    std::erase_if(chat.saved, [&](const Saved& s) { return s.id == current->id; });
    chat.saved.insert(chat.saved.begin(), std::move(*current));
  }
  open_chat(chat, empty_chat);
}

void open_saved_chat(App& app, std::uint64_t id) {
  ChatSession& chat = session(app);
  const auto found = std::ranges::find(chat.saved, id, &Saved::id);
  if (found == chat.saved.end()) return;
  // Copied before the erase, which destroys the element, and before parking puts another chat into
  // the same list.
  const Saved record = *found;
  chat.saved.erase(found);
  park_current_chat(app);
  open_chat(chat, record);
  // Saving puts the opened chat at the front of the file, so it becomes the one reopened next
  // time.
  save_chats(app);
}

void delete_chat(App& app, std::uint64_t id) {
  // Only listed chats can go: the current one is not in `saved`, and save_chats writes it again.
  std::erase_if(session(app).saved, [&](const Saved& s) { return s.id == id; });
  save_chats(app);
}

void carry_chats_to_saved_file(App& app) {
  ChatSession& chat = session(app);
  const std::optional<std::filesystem::path> path = active_path(app);
  const auto* bound = std::get_if<std::filesystem::path>(&chat.bound);
  // Coming from another path, sync_document_chats would open the new file's newest chat in place
  // of this one. Setting ChatsWithoutFile first sends it through the branch that keeps the current
  // chat and joins it to the new file. During a turn the sync returns at once, nothing is written,
  // and a later frame does the binding.
  if (path && (bound == nullptr || *bound != *path)) chat.bound = ChatsWithoutFile{};
  sync_document_chats(app);
  save_chats(app);
}

void sync_document_chats(App& app) {
  // A running turn belongs to the current chat, which must not be swapped under it; later frames
  // catch up.
  if (chat_busy(app)) return;
  ChatSession& chat = session(app);
  const std::optional<std::filesystem::path> path = active_path(app);
  if (std::holds_alternative<ChatsNeverBound>(chat.bound)) {
    if (path) bind_and_open_newest(app, *path);
    else unbind(app);
  } else if (std::holds_alternative<ChatsWithoutFile>(chat.bound)) {
    // The chat stays in memory until the active document has a path, then moves to that file,
    // ahead of the chats already stored there.
    if (!path) return;
    chat.bound = *path;
    chat.saved = assistant::load_chat_file(*path);
    // The file may hold the current chat already (the same file under another spelling): it is
    // the current one, never one of the list.
    if (!chat.history.empty()) std::erase_if(chat.saved, [&](const Saved& s) { return s.id == chat.id; });
    save_chats(app);
  } else {
    const auto& bound = std::get<std::filesystem::path>(chat.bound);
    // Runs each frame, so an unchanged path must do nothing here: reloading would throw away the
    // current state.
    if (!path) unbind(app);
    else if (*path != bound) bind_and_open_newest(app, *path);
  }
}

void take_assistant_events(App& app) {
  take_model_list_answer(app);
  ChatSession& chat = session(app);
  for (ChatNotice& notice : app.chat->notices) add_notice(app, std::move(notice.text));
  app.chat->notices.clear();
  for (ChatEvent& event : take_turn_events(app)) apply_chat_event(app, std::move(event));
  if (chat.load_models_once) {
    // Cleared before the check, so the request is spent even when a list is already being loaded.
    chat.load_models_once = false;
    if (!app.chat->model_list_job) start_model_list(app);
  }
}

void apply_chat_action(App& app, const ChatAction& action) {
  ChatSession& chat = session(app);
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        namespace ca = chat_action;
        if constexpr (std::is_same_v<A, ca::SetInput>) {
          chat.input = a.text;
        } else if constexpr (std::is_same_v<A, ca::Send>) {
          send_chat_message(app);
        } else if constexpr (std::is_same_v<A, ca::Stop>) {
          stop_chat_turn(app);
        } else if constexpr (std::is_same_v<A, ca::UndoAnswer>) {
          undo_answer(app);
        } else if constexpr (std::is_same_v<A, ca::ToggleSettings>) {
          app.chat->settings_shown = !app.chat->settings_shown;
        } else if constexpr (std::is_same_v<A, ca::NewChat>) {
          // An empty chat is already a new one, so there is nothing to park. The return leaves
          // only this visitor.
          if (chat_busy(app) || chat.history.empty()) return;
          park_current_chat(app);
          save_chats(app);
        } else if constexpr (std::is_same_v<A, ca::OpenChat>) {
          if (!chat_busy(app)) open_saved_chat(app, a.id);
        } else if constexpr (std::is_same_v<A, ca::DeleteChat>) {
          delete_chat(app, a.id);
        } else if constexpr (std::is_same_v<A, ca::EditMessage>) {
          if (a.index < chat.transcript.size()) {
            if (const auto* user = std::get_if<Entry::UserMessage>(&chat.transcript[a.index].value)) {
              chat.edit = {a.index, user->text};
            }
          }
        } else if constexpr (std::is_same_v<A, ca::SetEditText>) {
          // Text that arrives after the editor was closed is ignored and does not open it again.
          if (chat.edit.text) chat.edit.text = a.text;
        } else if constexpr (std::is_same_v<A, ca::CancelEdit>) {
          close_editor(chat);
        } else if constexpr (std::is_same_v<A, ca::ResendEdited>) {
          // Taken out first, because rewind_to_message closes the editor and would lose the text.
          std::optional<std::string> edited = std::exchange(chat.edit.text, std::nullopt);
          if (rewind_to_message(app, a.index) && edited) {
            // The pictures of the old message are waiting again after the rewind, so they go out
            // with the edited text.
            set_chat_input(chat, std::move(*edited));
            send_chat_message(app);
          }
        } else if constexpr (std::is_same_v<A, ca::RevertTo>) {
          if (std::optional<std::string> text = rewind_to_message(app, a.index)) {
            // The old text goes back into the input without being sent, and the field is asked to
            // take the focus until InputFocused reports that it has.
            set_chat_input(chat, std::move(*text));
            chat.focus_input = true;
          }
        } else if constexpr (std::is_same_v<A, ca::Copied>) {
          chat.copied = ChatCopied{a.index, a.time};
        } else if constexpr (std::is_same_v<A, ca::InputFocused>) {
          chat.focus_input = false;
        } else if constexpr (std::is_same_v<A, ca::AttachFromDialog>) {
          attach_picture_from_dialog(app);
        } else if constexpr (std::is_same_v<A, ca::RemovePicture>) {
          // The index comes from the panel, so one past the end is ignored.
          if (a.index < chat.pictures.size()) chat.pictures.erase(chat.pictures.begin() + static_cast<std::ptrdiff_t>(a.index));
        } else if constexpr (std::is_same_v<A, ca::Paste>) {
          paste_into_chat(app, a.seen, a.held, a.time);
        } else if constexpr (std::is_same_v<A, ca::DropFiles>) {
          for (const std::filesystem::path& path : a.paths) attach_picture_file(app, path);
        }
      },
      action);
}

}  // namespace velk
