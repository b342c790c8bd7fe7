#pragma once
// The built-in texts, compiled in from data/*.tsv (UTF-8, one key<TAB>value line each).
#include <string_view>

namespace velk {

std::string_view builtin_russian_text();
std::string_view builtin_uzbek_text();
std::string_view builtin_bazis_terms_text();

}  // namespace velk
