#pragma once
// Filling a translated template with texts that are not to be translated: a user's name put into
// a caption after its words were translated, so a name equal to a key stays as given.
#include <initializer_list>
#include <string>
#include <string_view>

namespace velk {

// `pattern` with each "{}" replaced by the next of `values`, as they stand; an insert without a
// value stays empty and a value without an insert is dropped. Nothing else in `pattern` is read
// as a placeholder, so a table's text can never make it fail.
std::string with_inserts(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace velk
