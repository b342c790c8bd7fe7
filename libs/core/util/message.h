#pragma once
// The marker of an English text that users see: a message template, a part or hardware name, a
// default name, a help line. It changes nothing; the translation test collects every marked text
// from the sources and requires a Russian and an Uzbek line for it.
//   fmt::format(msg("no cabinet {}"), id)      translate(msg("Shelf"))
#include <string_view>

namespace velk {

consteval std::string_view msg(std::string_view english) { return english; }

}  // namespace velk
