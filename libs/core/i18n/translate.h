#pragma once
// Translation of the English texts the system shows: the English text is the key, the current
// language picks the table. Translation never fails: an unknown text comes back unchanged.
#include <span>
#include <string>
#include <string_view>

#include "core/i18n/translation_table.h"

namespace velk {

// The text in the current language (a copy of it in English).
std::string translate(std::string_view text);

// Russian, else the English key.
std::string translate_ru(std::string_view text);
// Uzbek, else Russian, else the English key.
std::string translate_uz(std::string_view text);

// The lookup behind both: the first table of `chain` that knows `text` gives it, and the
// captures of a template found in table i are translated through the chain from table i on.
std::string translate_through(std::span<const TranslationTable* const> chain, std::string_view text);

// The built-in tables, each parsed on its first use.
const TranslationTable& russian_table();
const TranslationTable& uzbek_table();

}  // namespace velk
