#include "core/i18n/translate.h"

#include <array>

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

std::string translate_through(std::span<const TranslationTable* const> chain, std::string_view text) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    auto tail = chain.subspan(i);
    auto found = lookup_translation(*chain[i], text,
                                    [tail](std::string_view capture) { return translate_through(tail, capture); });
    if (found) return *std::move(found);
  }
  return std::string(text);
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
