#include "velk/window/chat/chat_panel.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "app/account/account_state.h"
#include "app/app.h"
#include "app/chat/chat_intents.h"
#include "app/chat/chat_session.h"
#include "app/chat/chat_state.h"
#include "app/platform/platform.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/dates.h"
#include "ui/dropped_files.h"
#include "ui/editor_widgets.h"
#include "ui/form_widgets.h"
#include "ui/probe.h"
#include "ui/symbol_glyphs.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/chat/ai_settings_box.h"

namespace velk {

namespace {

using Entry = TranscriptEntry;

constexpr ImU32 rgb(int r, int g, int b) { return IM_COL32(r, g, b, 255); }
const ImVec4 dim_colour{168 / 255.f, 176 / 255.f, 187 / 255.f, 1};
const ImVec4 text_colour{232 / 255.f, 235 / 255.f, 239 / 255.f, 1};
const ImVec4 notice_colour{240 / 255.f, 138 / 255.f, 122 / 255.f, 1};
const ImVec4 done_colour{134 / 255.f, 208 / 255.f, 134 / 255.f, 1};
constexpr float max_input_height = 170;

void send(Outbox& out, ChatAction action) { out.push_back(intent::Chat{std::move(action)}); }

void coloured_label(std::string_view name, std::string_view text, const ImVec4& colour, bool wrap = true) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  ui::label(name, text, ui::LabelStyle::Plain, wrap);
  ImGui::PopStyleColor();
}

// The Enter of a chat field: a plain Enter is taken out of the field and becomes a send; with Shift
// it is left to the field as a line break.
int take_plain_enter(ImGuiInputTextCallbackData* data) {
  if (data->EventChar != '\n' || ImGui::GetIO().KeyShift) return 0;
  *static_cast<bool*>(data->UserData) = true;
  return 1;
}

// The height of a multi-line field of that many rows.
float field_height(float rows) { return ImGui::GetTextLineHeight() * rows + ImGui::GetStyle().FramePadding.y * 2; }

// A multi-line field whose plain Enter asks to send; true in the frame Enter was pressed in it.
bool chat_field(const char* id, std::string& text, float rows, bool& changed) {
  bool enter = false;
  const float height = field_height(rows);
  changed = ImGui::InputTextMultiline(id, &text, {-1, height}, ImGuiInputTextFlags_CallbackCharFilter, take_plain_enter,
                                      &enter);
  if (ui::WidgetProbe* probe = ui::current_probe()) {
    probe->record({.path = probe->path_of(std::string_view(id).substr(2)), .rect = ui::last_item_rect(), .changed = changed, .value = text});
  }
  return enter;
}

// A filled, rounded frame around `body`, as tall as its content, at the full width.
template <class Body>
void framed(ImU32 fill, float rounding, ImVec2 pad, Body&& body) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->ChannelsSplit(2);
  draw->ChannelsSetCurrent(1);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  ImGui::SetCursorScreenPos({start.x + pad.x, start.y + pad.y});
  ImGui::BeginGroup();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width - 2 * pad.x);
  ImGui::PushItemWidth(width - 2 * pad.x);
  body();
  ImGui::PopItemWidth();
  ImGui::PopTextWrapPos();
  ImGui::EndGroup();
  const float bottom = ImGui::GetItemRectMax().y + pad.y;
  draw->ChannelsSetCurrent(0);
  draw->AddRectFilled(start, {start.x + width, bottom}, fill, rounding);
  draw->ChannelsMerge();
  ImGui::SetCursorScreenPos({start.x, bottom});
  ImGui::Dummy({width, 0});
}

void header_row(const App& app, Outbox& out) {
  const bool busy = chat_busy(app);
  const ChatSession& chat = app.chat->session;
  const float right = ImGui::GetWindowContentRegionMax().x;
  const float gear = ImGui::CalcTextSize("⚙").x + ImGui::GetStyle().FramePadding.x * 2;
  const std::string new_chat = translate(msg("New chat")) + "##new-chat";
  const float new_width = ImGui::CalcTextSize(translate(msg("New chat")).c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
  const float gap = ImGui::GetStyle().ItemSpacing.x;
  const float buttons = gear + gap + new_width + (chat.saved.empty() ? 0 : 110 + gap);
  // The summary gives way to the buttons on the right.
  const float room = right - ImGui::GetCursorPosX() - buttons - gap;
  const std::string summary = ui::fit_text_to_width(ai_settings_summary(app.chat->settings, app.account->login), room,
                                                    [](std::string_view t) { return ImGui::CalcTextSize(t.data(), t.data() + t.size()).x; });
  ImGui::AlignTextToFramePadding();
  coloured_label("provider", summary, {163 / 255.f, 170 / 255.f, 180 / 255.f, 1}, false);
  ImGui::SameLine(std::max(right - buttons, ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x + gap));
  if (!chat.saved.empty()) {
    const std::string closed = fmt::format(fmt::runtime(translate(msg("Chats ({})"))), chat.saved.size());
    ImGui::SetNextItemWidth(ui::pt(110));
    ImGui::SetNextWindowSizeConstraints({ui::pt(320), 0}, {FLT_MAX, FLT_MAX});
    std::optional<std::uint64_t> open, remove;
    const bool opened = ImGui::BeginCombo("##ai-chats", closed.c_str());
    if (ui::WidgetProbe* probe = ui::current_probe()) {
      probe->record({.path = probe->path_of("ai-chats"), .rect = ui::last_item_rect(), .value = closed});
    }
    if (opened) {
      ui::ProbeScope scope("ai-chats");
      for (const assistant::Saved& s : chat.saved) {
        ImGui::PushID(static_cast<int>(s.id % 0x7fffffff));
        ui::ProbeScope row(std::to_string(s.id));
        if (ui::button((translate(msg("Delete")) + "##delete").c_str())) remove = s.id;
        ImGui::SameLine();
        const std::string title = fmt::format("{} · {}##open", format_date(s.created), s.title.empty() ? "…" : s.title);
        if (ui::button(title.c_str(), !busy, s.model.c_str())) open = s.id;
        ImGui::PopID();
      }
      ImGui::EndCombo();
    }
    if (remove) send(out, chat_action::DeleteChat{*remove});
    if (open) send(out, chat_action::OpenChat{*open});
    ImGui::SameLine();
  }
  if (ui::button(new_chat.c_str(), !busy && !chat.history.empty())) send(out, chat_action::NewChat{});
  ImGui::SameLine();
  if (app.chat->settings_shown) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
  const std::string gear_hover = translate(msg("AI settings: provider, model, key"));
  const bool toggle = ui::button("⚙##ai-settings", true, gear_hover.c_str());
  if (app.chat->settings_shown) ImGui::PopStyleColor();
  if (toggle) send(out, chat_action::ToggleSettings{});
}

// The small frameless buttons under a message; skipped while the row is out of view.
void message_buttons(const App& app, const ChatSession& chat, std::size_t i, const Entry& entry, bool busy, double now, Outbox& out) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size{ImGui::GetContentRegionAvail().x, 18};
  if (!ImGui::IsRectVisible(at, {at.x + size.x, at.y + size.y}) && ui::current_probe() == nullptr) {
    ImGui::Dummy(size);
    return;
  }
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, dim_colour);
  const bool copied = chat.copied && chat.copied->index == i && now - chat.copied->time < 1.5;
  const auto* user = std::get_if<Entry::UserMessage>(&entry.value);
  const std::string& text = user != nullptr ? user->text : std::get<Entry::AssistantText>(entry.value).text;
  const std::string copy_hover = translate(msg("Copy the text"));
  if (ui::button((translate(copied ? msg("Copied") : msg("Copy")) + "##copy").c_str(), true, copy_hover.c_str())) {
    ImGui::SetClipboardText(text.c_str());
    send(out, chat_action::Copied{i, now});
  }
  if (user != nullptr) {
    const bool editing = chat.edit.text && chat.edit.index == i;
    if (!editing) {
      ImGui::SameLine();
      const std::string hover = translate(msg("Change the text and send it again from here"));
      if (ui::button((translate(msg("Edit")) + "##edit").c_str(), !busy, hover.c_str())) send(out, chat_action::EditMessage{i});
    }
    ImGui::SameLine();
    const std::string hover =
        message_undoes_here(app, *user) ? translate(msg("Remove this message and the answers after it, and undo the changes made in the project since; its text goes back into the input"))
                        : translate(msg("Remove this message and the answers after it; its text goes back into the input (the project is not changed: this chat was opened from its file)"));
    if (ui::button((translate(msg("Revert")) + "##revert").c_str(), !busy, hover.c_str())) send(out, chat_action::RevertTo{i});
  }
  ImGui::PopStyleColor(2);
}

void message_editor(const ChatSession& chat, std::size_t i, bool busy, Outbox& out) {
  std::string text = *chat.edit.text;
  bool changed = false;
  const bool enter = chat_field("##chat-edit", text, 2, changed);
  if (changed) send(out, chat_action::SetEditText{text});
  if (enter && !busy) send(out, chat_action::ResendEdited{i});
  if (ImGui::IsKeyPressed(ImGuiKey_Escape)) send(out, chat_action::CancelEdit{});
  const std::string hover = translate(msg(
      "Go back to this message and send the new text: the later answers and their changes in the project are undone"));
  if (ui::button((translate(msg("Send")) + "##resend").c_str(), !busy, hover.c_str())) {
    send(out, chat_action::ResendEdited{i});
  }
  ImGui::SameLine();
  if (ui::button((translate(msg("Cancel")) + "##cancel").c_str())) send(out, chat_action::CancelEdit{});
}

void tool_line(std::size_t i, const Entry::ToolLine& line) {
  const ImVec4 colour = !line.result ? dim_colour : line.result->failed ? notice_colour : done_colour;
  const char* mark = !line.result ? "… " : line.result->failed ? "! " : "";
  const std::string title = fmt::format("{}{} {}###chat-tool-{}", mark, line.name == "command" ? "" : line.name,
                                        shorten_text(line.description, 42), i);
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  const bool open = ImGui::CollapsingHeader(title.c_str());
  ImGui::PopStyleColor();
  ui::record_last_item(title.substr(0, title.find("###")), true, false, {});
  if (!open) return;
  coloured_label("details", line.description, text_colour);
  if (line.result) coloured_label("result", shorten_text(line.result->text, 1500), dim_colour);
}

// Records an area just ended (a child window) for the tests.
void record_area(std::string_view name) {
  if (ui::WidgetProbe* probe = ui::current_probe()) probe->record({.path = probe->path_of(name), .rect = ui::last_item_rect()});
}

// Keeps the scroll area of the current window at its bottom unless the user scrolled it up; called
// after its last item. Only a move of the position since the last frame is the user's (or the
// previous follow step's): the area growing shorter, as when the pictures row or a taller input
// box appears, leaves the position where it was and must not count as scrolling up. The toolkit
// scrolls in the next frame, which is asked for while there is more below the area's bottom: the
// window draws only when something happens.
void follow_bottom(const App& app) {
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImGuiID stuck_key = ImGui::GetID("stuck-to-bottom"), seen_key = ImGui::GetID("seen-scroll");
  const float y = ImGui::GetScrollY();
  bool stuck = storage->GetBool(stuck_key, true);
  if (std::abs(y - storage->GetFloat(seen_key, 0)) > 0.5f) stuck = y >= ImGui::GetScrollMaxY() - 2;
  if (stuck) {
    ImGui::SetScrollHereY(1);
    const float below = ImGui::GetItemRectMax().y - (ImGui::GetWindowPos().y + ImGui::GetWindowHeight());
    if (below > 0.5f && app.wake_frame) app.wake_frame();
  }
  storage->SetBool(stuck_key, stuck);
  storage->SetFloat(seen_key, y);
}

void show_transcript(const App& app, Outbox& out) {
  const ChatSession& chat = app.chat->session;
  const bool busy = chat_busy(app);
  const double now = ImGui::GetTime();
  ImGui::PushStyleColor(ImGuiCol_Text, text_colour);
  ui::ProbeScope scope("chat");
  if (chat.transcript.empty()) {
    ImGui::Dummy({0, 8});
    coloured_label("hint", translate(msg("Describe the kitchen: wall lengths, where the sink, hob and fridge go, wall units. The assistant shows a plan, then builds it here; you watch every change in the window.")),
                   dim_colour);
    ImGui::Dummy({0, 6});
    coloured_label("pictures-hint", translate(msg("Pictures: drag them here or paste with Ctrl+V (⌘V).")), dim_colour);
  }
  for (std::size_t i = 0; i < chat.transcript.size(); ++i) {
    const Entry& entry = chat.transcript[i];
    ImGui::PushID(static_cast<int>(i));
    ui::ProbeScope row(std::to_string(i));
    if (const auto* user = std::get_if<Entry::UserMessage>(&entry.value)) {
      ImGui::Dummy({0, 8});
      framed(rgb(47, 75, 115), 8, {10, 7}, [&] {
        if (chat.edit.text && chat.edit.index == i) {
          message_editor(chat, i, busy, out);
          return;
        }
        if (user->pictures != 0) {
          coloured_label("pictures", fmt::format(fmt::runtime(translate(msg("pictures: {}"))), user->pictures), dim_colour);
        }
        if (!user->text.empty()) coloured_label("text", user->text, {1, 1, 1, 1});
      });
      message_buttons(app, chat, i, entry, busy, now, out);
    } else if (const auto* reply = std::get_if<Entry::AssistantText>(&entry.value)) {
      ImGui::Dummy({0, 6});
      ui::label("text", reply->text);
      message_buttons(app, chat, i, entry, busy, now, out);
    } else if (const auto* line = std::get_if<Entry::ToolLine>(&entry.value)) {
      ImGui::Dummy({0, 2});
      tool_line(i, *line);
    } else if (const auto* notice = std::get_if<Entry::Notice>(&entry.value)) {
      ImGui::Dummy({0, 4});
      coloured_label("notice", notice->text, notice_colour);
    }
    ImGui::PopID();
  }
  if (busy) {
    ImGui::Dummy({0, 6});
    ui::spinner("working");
    ImGui::SameLine();
    coloured_label("working-text", translate(msg("Working…")), dim_colour, false);
  }
  ImGui::PopStyleColor();
}

// The input box: a frame around a scroll area that grows with the text's lines up to 170 points
// and then scrolls, sticking to its bottom.
void input_box(const App& app, Outbox& out, bool& enter) {
  const ChatSession& chat = app.chat->session;
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImGuiID focus_key = ImGui::GetID("chat-input-focused");
  const bool focused = storage->GetBool(focus_key, false);
  // A paste: Ctrl+V pressed in the field, or held there (asked of the system, as a held key sends no
  // new press). The toolkit clears its keys when the window loses the focus, so Ctrl held means
  // the window has it.
  if (focused && ImGui::GetIO().KeyCtrl) {
    const bool seen = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_V), false);
    const bool held = app.platform && app.platform->v_key_held();
    if (seen || held) send(out, chat_action::Paste{seen, held, ImGui::GetTime()});
    // A held key sends no events: frames keep coming while it is down, so that one press is seen
    // as one even when the key repeats only after a pause.
    if (held && app.wake_frame) app.wake_frame();
  }
  const auto lines = static_cast<float>(1 + std::ranges::count(chat.input, '\n'));
  const float rows = std::max(3.f, lines);
  const float height = std::min(ui::pt(max_input_height), field_height(rows));
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 end{at.x + ImGui::GetContentRegionAvail().x, at.y + height};
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(at, end, rgb(29, 34, 41), 4);
  draw->AddRect(at, end, focused ? rgb(61, 139, 253) : rgb(35, 41, 48), 4, 0, 1);
  if (chat.input.empty() && !focused) {
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    draw->AddText({at.x + pad.x, at.y + pad.y}, rgb(168, 176, 187),
                  translate(msg("Message… (Enter — send, Shift+Enter — new line)")).c_str());
  }
  ImGui::BeginChild("chat-input-scroll", {0, height}, false);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, text_colour);
  // The field keeps its own copy of the text while it is typed in: when the input was changed
  // from outside (a send, a revert), a field of a new id starts from the new text, and takes the
  // focus over when the old one had it.
  const ImGuiID generation_key = ImGui::GetID("chat-input-generation");
  const auto generation = static_cast<int>(chat.input_generation % 0x7fffffff);
  const bool renewed = storage->GetInt(generation_key, 0) != generation;
  storage->SetInt(generation_key, generation);
  if (chat.focus_input || (renewed && focused)) ImGui::SetKeyboardFocusHere();
  if (chat.focus_input) send(out, chat_action::InputFocused{});
  std::string text = chat.input;
  bool changed = false;
  ImGui::PushID(generation);
  enter = chat_field("##chat-input", text, rows, changed);
  ImGui::PopID();
  // Still focused while the new field takes the focus over.
  storage->SetBool(focus_key, ImGui::IsItemActive() || (renewed && focused));
  ImGui::PopStyleColor(2);
  if (changed) send(out, chat_action::SetInput{text});
  follow_bottom(app);
  ImGui::EndChild();
  record_area("input-area");
}

void buttons_row(const App& app, Outbox& out, bool enter) {
  const ChatSession& chat = app.chat->session;
  const bool busy = chat_busy(app);
  const std::string attach_hover =
      translate(msg("Attach a picture: a sketch or a photo of the room (or drag it here, or paste it)"));
  if (ui::button("📎##attach", true, attach_hover.c_str())) send(out, chat_action::AttachFromDialog{});
  ImGui::SameLine();
  if (!busy) {
    if (ui::button((translate(msg("Send")) + "##send").c_str()) || enter) send(out, chat_action::Send{});
  } else if (ui::button((translate(msg("Stop")) + "##stop").c_str())) {
    send(out, chat_action::Stop{});
  }
  if (const std::optional<std::uint64_t> count = undo_answer_offer(app)) {
    ImGui::SameLine();
    const std::string label = fmt::format(fmt::runtime(translate(msg("Undo the answer ({})"))), *count) + "##undo-answer";
    const std::string hover = translate(msg("Undo every change the assistant made in its last answer"));
    if (ui::button(label.c_str(), true, hover.c_str())) send(out, chat_action::UndoAnswer{});
  }
  if (const std::string usage = usage_line(chat.usage); !usage.empty()) {
    ImGui::SameLine();
    const float width = ImGui::CalcTextSize(usage.c_str()).x;
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), ImGui::GetWindowContentRegionMax().x - width));
    coloured_label("usage", usage, dim_colour, false);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", usage.c_str());
  }
}

void pictures_row(const App& app, Outbox& out) {
  const auto& pictures = app.chat->session.pictures;
  const std::string hover = translate(msg("Remove"));
  const float right = ImGui::GetWindowContentRegionMax().x;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    const std::string label = fmt::format("🖼 {} ✕", shorten_text(pictures[i].name, 24));
    const float width = ImGui::CalcTextSize(ui::toolkit_text(label).c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
    if (i > 0) {
      ImGui::SameLine();
      if (ImGui::GetCursorPosX() + width > right) ImGui::NewLine();  // the row wraps
    }
    if (ui::button((label + "##picture").c_str(), true, hover.c_str())) send(out, chat_action::RemovePicture{i});
    ImGui::PopID();
  }
}

}  // namespace

void chat_panel_body(const App& app, Outbox& out) {
  const ChatSession& chat = app.chat->session;
  header_row(app, out);
  if (app.chat->settings_shown) {
    framed(rgb(49, 56, 68), 4, {8, 8}, [&] { show_ai_settings(app, out); });
    ImGui::Dummy({0, 4});
  }
  // The bottom block's height of the previous frame: a measure of the layout, kept by the toolkit.
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImGuiID bottom_key = ImGui::GetID("chat-bottom-height");
  const float bottom_height = storage->GetFloat(bottom_key, 150);
  const float height = std::max(80.f, ImGui::GetContentRegionAvail().y - bottom_height);
  ImGui::BeginChild("chat", {0, height}, false);
  show_transcript(app, out);
  follow_bottom(app);
  ImGui::EndChild();
  record_area("transcript-area");
  const float top = ImGui::GetCursorPosY();
  ImGui::Separator();
  if (!chat.pictures.empty()) pictures_row(app, out);
  bool enter = false;
  input_box(app, out, enter);
  buttons_row(app, out, enter);
  const float measured = ImGui::GetCursorPosY() - top;
  // The transcript takes its new height in the next frame, which is asked for at once.
  if (std::abs(measured - bottom_height) > 0.5f) {
    storage->SetFloat(bottom_key, measured);
    if (app.wake_frame) app.wake_frame();
  }
}

void show_chat_panel(const App& app, Outbox& out) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, rgb(37, 43, 51));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ui::pt({10, 6}));
  ImGui::BeginChild("chat-panel", {0, 0}, false, ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar);
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  ui::ProbeScope scope("chat-panel");
  // Files dropped on the window go to the chat while its panel is drawn.
  if (const auto& dropped = ui::dropped_files(); !dropped.empty()) send(out, chat_action::DropFiles{dropped});
  chat_panel_body(app, out);
  ImGui::EndChild();
}

}  // namespace velk
