#include "core/i18n/translate.h"

#include <array>
#include <optional>

#include "core/i18n/builtin_texts.h"
#include "core/i18n/language.h"

namespace velk {

const TranslationTable& russian_table() {
  static const TranslationTable table = parse_translation_table(builtin_russian_text());
  return table;
}

const TranslationTable& uzbek_table() {
  static const TranslationTable table = parse_translation_table(builtin_uzbek_text());
  return table;
}

namespace {

std::optional<std::string> lookup_in_chain(std::span<const TranslationTable* const> chain, std::string_view text) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    auto tail = chain.subspan(i);
    auto found = lookup_translation(*chain[i], text,
                                    [tail](std::string_view capture) { return translate_through(tail, capture); });
    if (found) return found;
  }
  return std::nullopt;
}

// Names that a message may stand after ("panel.shape: …", "kitchen.velk: …") when no table row
// takes the whole text; a few are peeled off, so a long user text costs only a few lookups.
constexpr int max_name_prefixes = 4;

}  // namespace

std::string translate_through(std::span<const TranslationTable* const> chain, std::string_view text) {
  std::string kept;
  for (int peeled = 0;; ++peeled) {
    if (auto found = lookup_in_chain(chain, text)) return kept + *std::move(found);
    // A command, file or record name without blanks before ": " is the caller's text: kept as it
    // stands, the message after it translated.
    const std::size_t colon = text.find(": ");
    if (peeled == max_name_prefixes || colon == 0 || colon == std::string_view::npos ||
        text.substr(0, colon).find(' ') != std::string_view::npos)
      break;
    kept.append(text.substr(0, colon + 2));
    text.remove_prefix(colon + 2);
  }
  return kept + std::string(text);
}

std::string translate_ru(std::string_view text) {
  const std::array<const TranslationTable*, 1> chain{&russian_table()};
  return translate_through(chain, text);
}

std::string translate_uz(std::string_view text) {
  const std::array<const TranslationTable*, 2> chain{&uzbek_table(), &russian_table()};
  return translate_through(chain, text);
}

std::string translate(std::string_view text) {
  switch (language()) {
    case Language::Ru: return translate_ru(text);
    case Language::Uz: return translate_uz(text);
    case Language::En: break;
  }
  return std::string(text);
}

}  // namespace velk
