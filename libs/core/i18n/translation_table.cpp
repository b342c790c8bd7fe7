#include "core/i18n/translation_table.h"

#include <algorithm>

#include "core/i18n/text_lines.h"

namespace velk {

namespace {

constexpr std::string_view placeholder = "{}";

std::vector<std::string_view> split_at_placeholders(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (;;) {
    std::size_t at = text.find(placeholder);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + placeholder.size());
  }
  pieces.push_back(text);
  return pieces;
}

std::size_t literal_length(const TranslationTemplate& t) {
  std::size_t n = 0;
  for (std::string_view piece : t.key_pieces) n += piece.size();
  return n;
}

// The captures of `text` under the key pieces, or nothing when the template does not match.
// Each capture before a middle piece is as short as possible; the last takes what is left.
std::optional<std::vector<std::string_view>> match_template(const std::vector<std::string_view>& key,
                                                            std::string_view text) {
  if (!text.starts_with(key.front())) return std::nullopt;
  std::string_view rest = text.substr(key.front().size());
  std::vector<std::string_view> captures;
  for (std::size_t i = 1; i + 1 < key.size(); ++i) {
    if (key[i].empty()) return std::nullopt;  // two adjacent inserts never match
    std::size_t at = rest.find(key[i]);
    if (at == std::string_view::npos) return std::nullopt;
    captures.push_back(rest.substr(0, at));
    rest.remove_prefix(at + key[i].size());
  }
  if (!rest.ends_with(key.back())) return std::nullopt;
  captures.push_back(rest.substr(0, rest.size() - key.back().size()));
  return captures;
}

// Whether insert `at` (counted from 0) of a template stands where the key quotes a name: between
// “ and ”, between backquotes or straight double quotes, or right after "struct " (a record name in
// the reader's messages). A name the user gave and a key or tool name an agent must act on are
// inserted as they are, even when they equal a key of the table.
bool quotes_a_name(const std::vector<std::string_view>& key, std::size_t at) {
  constexpr std::string_view open_curly = "“", close_curly = "”";
  bool curly = false, backquote = false, straight = false;
  for (std::size_t i = 0; i <= at; ++i) {
    std::string_view piece = key[i];
    while (!piece.empty()) {
      if (piece.starts_with(open_curly)) {
        curly = true;
        piece.remove_prefix(open_curly.size());
        continue;
      }
      if (piece.starts_with(close_curly)) {
        curly = false;
        piece.remove_prefix(close_curly.size());
        continue;
      }
      if (piece.front() == '`') backquote = !backquote;
      if (piece.front() == '"') straight = !straight;
      piece.remove_prefix(1);
    }
  }
  return curly || backquote || straight || key[at].ends_with("struct ");
}

// Counts how deep captures are being translated on this thread.
thread_local int capture_depth = 0;

struct DepthGuard {
  DepthGuard() { ++capture_depth; }
  ~DepthGuard() { --capture_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

TranslationTable parse_translation_table(std::string_view text) {
  TranslationTable table;
  for_each_line(text, [&](std::string_view line) {
    if (line.starts_with('#')) return;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return;
    std::string_view key = line.substr(0, tab);
    std::string_view value = line.substr(tab + 1);
    if (key.find(placeholder) == std::string_view::npos) {
      table.exact.insert_or_assign(key, value);
      return;
    }
    TranslationTemplate entry{split_at_placeholders(key), split_at_placeholders(value)};
    if (literal_length(entry) == 0) return;  // a key of placeholders only would match anything
    table.templates.push_back(std::move(entry));
  });
  std::stable_sort(table.templates.begin(), table.templates.end(),
                   [](const TranslationTemplate& a, const TranslationTemplate& b) {
                     return literal_length(a) > literal_length(b);
                   });
  return table;
}

std::optional<std::string> lookup_translation(const TranslationTable& table, std::string_view text,
                                              const CaptureTranslator& translator) {
  if (!table.exact.empty()) {
    if (auto it = table.exact.find(text); it != table.exact.end()) return std::string(it->second);
  }
  for (const TranslationTemplate& entry : table.templates) {
    auto captures = match_template(entry.key_pieces, text);
    if (!captures) continue;
    const bool too_deep = capture_depth >= max_capture_depth;
    DepthGuard guard;
    std::string result(entry.value_pieces.front());
    for (std::size_t j = 1; j < entry.value_pieces.size(); ++j) {
      if (j <= captures->size()) {
        std::string_view capture = (*captures)[j - 1];
        result += too_deep || quotes_a_name(entry.key_pieces, j - 1) ? std::string(capture) : translator(capture);
      }
      result += entry.value_pieces[j];
    }
    return result;
  }
  return std::nullopt;
}

}  // namespace velk
