#pragma once
// The Russian words Bazis users type and Bazis files carry, looked up by fixed keys
// ("alias.W", "library.hinge", "fastener.Dowel 8x30", ...), not by English text.
#include <string>
#include <string_view>
#include <unordered_map>

namespace velk {

// Keys and values are views into the parsed text, which must outlive the map.
using BazisTerms = std::unordered_map<std::string_view, std::string_view>;

// Lines of key<TAB>value; "#" comments and lines without a tab are skipped; a later key wins.
BazisTerms parse_bazis_terms(std::string_view text);

// The built-in terms, parsed on first use.
const BazisTerms& bazis_terms();

// The value of `key`, or the empty text when there is no such term.
std::string lookup_bazis_term(std::string_view key);

}  // namespace velk
