/*
 * Small text helpers for messages shown to the user.
 */
#include "assistant/texts.h"

#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk::assistant {

std::string first_chars(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  // Steps by whole UTF-8 characters: "é" counts as one but moves two bytes. Shorter text comes
  // back complete.
  for (std::size_t n = 0; n < count && offset < text.size(); ++n) offset += decode_utf8(text, offset).length;
  return std::string(text.substr(0, offset));
}

std::string stopped_by_user_text() { return std::string(msg("stopped by the user")); }

}  // namespace velk::assistant
