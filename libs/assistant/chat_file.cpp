/*
 * Stores a project's assistant chats as JSON in a file beside the project file. The first half
 * maps the chat records to JSON, with hand-written codecs for the message parts and the raw
 * provider messages; the second half finds, parses, loads and writes the file. Loading treats
 * every failure as no chats, so writing first checks what is on the disk and moves a file it
 * cannot parse out of the way. Changing a field or part name here changes the format of files
 * already saved.
 */
#include "assistant/chat_file.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/atomic_write.h"
#include "core/util/read_file.h"

namespace velk::json {

using assistant::ChatFile;
using assistant::Message;
using assistant::Part;
using assistant::RawMessage;
using assistant::Saved;
using assistant::Usage;

VELK_JSON_RECORD(Part::Image, "Image",
    field<&Part::Image::mime>("mime", Req::Both),
    field<&Part::Image::data>("data", Req::Both));

VELK_JSON_RECORD(Part::Call, "Call",
    field<&Part::Call::id>("id", Req::Both),
    field<&Part::Call::name>("name", Req::Both),
    field<&Part::Call::args>("args", Req::Both));

VELK_JSON_RECORD(Part::Result, "Result",
    field<&Part::Result::id>("id", Req::Both),
    field<&Part::Result::name>("name", Req::Both),
    field<&Part::Result::content>("content", Req::Both),
    field<&Part::Result::error>("error", Req::Both));

VELK_JSON_RECORD(Usage, "Usage",
    field<&Usage::input>("input", Req::Both),
    field<&Usage::output>("output", Req::Both),
    field<&Usage::cached>("cached", Req::Both));

// `raw` may be left out of the object form (null); the array form needs all three values.
VELK_JSON_RECORD(Message, "Message",
    field<&Message::role>("role", Req::Both),
    field<&Message::parts>("parts", Req::Both),
    field<&Message::raw>("raw", Req::Array));

// No field is required, so a chat that lacks some of them still reads and does not make the whole
// file count as unreadable.
VELK_JSON_RECORD(Saved, "Saved",
    field<&Saved::id>("id", Req::No),
    field<&Saved::title>("title", Req::No),
    field<&Saved::created>("created", Req::No),
    field<&Saved::provider>("provider", Req::No),
    field<&Saved::model>("model", Req::No),
    field<&Saved::system>("system", Req::No),
    field<&Saved::history>("history", Req::No),
    field<&Saved::usage>("usage", Req::No));

VELK_JSON_RECORD(ChatFile, "ChatFile",
    field<&ChatFile::format>("format", Req::No),
    field<&ChatFile::chats>("chats", Req::No));

namespace {

// In the order of the alternatives of Part::value: writing picks the name by the variant's index,
// and the cases in the reader use the same numbers.
constexpr std::array<std::string_view, 4> part_names{"Text", "Image", "Call", "Result"};

template <class R>
Status read_part_body(Source& src, Part& p) {
  R body{};
  VELK_TRY(Codec<R>::read(src, body));
  p = Part(std::move(body));
  return {};
}

}  // namespace

// Writes an object with the part's name as its single key. A text is a bare string, as in
// {"Text":"hi"}; the other kinds write their record as the value.
void Codec<Part>::write(Out& out, const Part& p) {
  out.begin_object();
  out.key(part_names[p.value.index()]);
  std::visit(
      [&](const auto& body) {
        if constexpr (std::is_same_v<std::decay_t<decltype(body)>, Part::Text>) out.string(body.text);
        else Codec<std::decay_t<decltype(body)>>::write(out, body);
      },
      p.value);
  out.end_object();
}

Status Codec<Part>::read(Source& src, Part& p) {
  const Variant v = VELK_TRY(src.begin_variant(part_names));
  // Every variant has content: a bare name is no part.
  if (!v.has_body) return fail(src.error(invalid_type("unit variant", "newtype variant")));
  switch (v.index) {
    case 0: p = Part(Part::Text{VELK_TRY(src.read_string("a string"))}); break;
    case 1: VELK_TRY(read_part_body<Part::Image>(src, p)); break;
    case 2: VELK_TRY(read_part_body<Part::Call>(src, p)); break;
    default: VELK_TRY(read_part_body<Part::Result>(src, p)); break;
  }
  return src.end_variant();
}

// Written as an array of two, the provider and then its message; the reader takes them in the same
// order.
void Codec<RawMessage>::write(Out& out, const RawMessage& r) {
  out.begin_array(2);
  Codec<assistant::Provider>::write(out, r.provider);
  Codec<Value>::write(out, r.value);
  out.end_array();
}

Status Codec<RawMessage>::read(Source& src, RawMessage& r) {
  return read_fixed(src, "a tuple of size 2", [&] { return Codec<assistant::Provider>::read(src, r.provider); },
                    [&] { return Codec<Value>::read(src, r.value); });
}

}  // namespace velk::json

namespace velk::assistant {

namespace fs = std::filesystem;

// Replaces only the last extension, so "kitchen.abc" gives "kitchen.chat.json" in the same folder.
fs::path chat_file_path(const fs::path& project_file) {
  fs::path path = project_file;
  path.replace_extension("chat.json");
  return path;
}

Result<std::vector<Saved>> parse_chat_file(std::string_view text) {
  ChatFile file = VELK_TRY(json::from_text<ChatFile>(text));
  // Newest first; chats with an equal creation value keep their order in the file.
  std::stable_sort(file.chats.begin(), file.chats.end(),
                   [](const Saved& a, const Saved& b) { return a.created > b.created; });
  return std::move(file.chats);
}

std::string chat_file_text(const std::vector<Saved>& chats) {
  return json::compact_text(ChatFile{std::string(chat_file_format), chats});
}

// A missing, unreadable or malformed file gives an empty list, and the file itself is left
// untouched; it is the next write that sets a malformed one aside.
std::vector<Saved> load_chat_file(const fs::path& project_file) {
  auto text = read_file(chat_file_path(project_file).string());
  if (!text) return {};
  auto chats = parse_chat_file(*text);
  if (!chats) return {};
  return std::move(*chats);
}

namespace {

// A free name for the unreadable file: "….bad", else "….bad.2", "….bad.3", ….
fs::path bad_file_path(const fs::path& chat_file) {
  fs::path bad = chat_file;
  bad += ".bad";
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as a taken
  // name. With ".bad" and ".bad.2" present, the loop tries both and stops at ".bad.3".
  for (int n = 2; fs::exists(fs::symlink_status(bad, ec)) && n < 1000; ++n) {
    bad = chat_file;
    bad += fmt::format(".bad.{}", n);
  }
  return bad;
}

// A chat file that is there but cannot be read (bad JSON, not our records, an input failure) is
// the user's chats in a form this program does not know: it is moved aside, never replaced.
Status keep_unreadable_file(const fs::path& chat_file) {
  auto text = read_file_if_present(chat_file.string());
  // A file that is absent or holds only white space has nothing to keep. A failed read is not
  // caught here and goes on to the move below.
  if (text && (!*text || (*text)->find_first_not_of(" \t\r\n") == std::string::npos)) return {};
  if (text && parse_chat_file(**text)) return {};
  std::error_code ec;
  // Only a regular file is moved; a folder or a link at this path stays where it is.
  if (!fs::is_regular_file(fs::symlink_status(chat_file, ec))) return {};
  const fs::path bad = bad_file_path(chat_file);
  fs::rename(chat_file, bad, ec);
  // The error ends write_chat_file before it removes or replaces anything.
  if (ec) return fail(fmt::format("{}: {}", chat_file.string(), ec.message()));
  std::cerr << "[chat] "
            << translate(fmt::format(msg("the chat file {} could not be read; it is kept as {}"), chat_file.string(),
                                     bad.string()))
            << '\n';
  return {};
}

}  // namespace

// The check for an unreadable file comes before both the removal and the write, since either would
// destroy its contents.
Status write_chat_file(const fs::path& project_file, const std::vector<Saved>& chats) {
  const fs::path path = chat_file_path(project_file);
  VELK_TRY(keep_unreadable_file(path));
  if (chats.empty()) {
    std::error_code ec;
    // Removing a file that does not exist is not an error, so saving no chats twice succeeds.
    fs::remove(path, ec);
    if (ec) return fail(fmt::format("{}: {}", path.string(), ec.message()));
    return {};
  }
  // The chats hold the customer's name, phone and address: the file is the user's alone.
  if (auto written = write_atomically(path, chat_file_text(chats), FileAccess::owner_only); !written)
    return fail(fmt::format("{}: {}", path.string(), written.error()));
  return {};
}

}  // namespace velk::assistant
