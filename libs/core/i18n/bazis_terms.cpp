/*
 * Parses the built-in term table once, keeps it for the life of the process and answers lookups
 * with copies of its values.
 */
#include "core/i18n/bazis_terms.h"

#include "core/i18n/builtin_texts.h"
#include "core/i18n/text_lines.h"

namespace velk {

BazisTerms parse_bazis_terms(std::string_view text) {
  BazisTerms terms;
  for_each_line(text, [&](std::string_view line) {
    if (line.starts_with('#')) return;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return;
    // Split at the first tab, so a value may itself hold tabs.
    terms.insert_or_assign(line.substr(0, tab), line.substr(tab + 1));
  });
  return terms;
}

const BazisTerms& bazis_terms() {
  static const BazisTerms terms = parse_bazis_terms(builtin_bazis_terms_text());
  return terms;
}

std::string lookup_bazis_term(std::string_view key) {
  auto it = bazis_terms().find(key);
  return it == bazis_terms().end() ? std::string() : std::string(it->second);
}

}  // namespace velk
