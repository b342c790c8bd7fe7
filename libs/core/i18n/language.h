#pragma once
// The one process-wide language setting. Every thread sees the same value; a change applies to
// translations that start afterwards.
#include <string>
#include <string_view>

namespace velk {

enum class Language { En = 0, Ru = 1, Uz = 2 };

Language language();
int current_language_index();
// "en", "ru" or "uz": what server requests and documents carry as their language.
std::string current_language();
// True only for Russian; an Uzbek setting answers false.
bool language_is_russian();

// "ru" sets Russian, "uz" Uzbek; any other text (also "RU", "ru " or "") sets English.
void set_language(std::string_view code);

// Applies VELK_LANG by the rule of set_language when it is set and valid UTF-8; otherwise the
// setting stays as it is.
void set_language_from_env();

}  // namespace velk
