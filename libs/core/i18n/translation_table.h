#pragma once
// A translation text parsed into exact keys and "{}" templates, and the lookup over it.
// Keys, values and pieces are views into the parsed text, which must outlive the table.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velk {

struct TranslationTemplate {
  std::vector<std::string_view> key_pieces;    // the English key split at every "{}"
  std::vector<std::string_view> value_pieces;  // the translation split at every "{}"
  bool operator==(const TranslationTemplate&) const = default;
};

struct TranslationTable {
  std::unordered_map<std::string_view, std::string_view> exact;
  // Longest literal key text first; equal lengths keep the order of the text.
  std::vector<TranslationTemplate> templates;
  bool operator==(const TranslationTable&) const = default;
};

// Lines of key<TAB>value; "\r\n" endings, "#" comments, lines without a tab, empty keys and
// keys made of placeholders only are skipped. Nothing is trimmed or unescaped.
TranslationTable parse_translation_table(std::string_view text);

// Translates one captured insert of a template.
using CaptureTranslator = std::function<std::string(std::string_view)>;

// Captures nested deeper than this are put into the result as they stand, so a long user text
// such as "a (a (a (…)))" cannot recurse without bound.
inline constexpr int max_capture_depth = 16;

// The exact value of `text`, else the first template that matches it with each capture passed
// through `translator`; nothing when neither is found.
std::optional<std::string> lookup_translation(const TranslationTable& table, std::string_view text,
                                              const CaptureTranslator& translator);

}  // namespace velk
