/*
 * Flattens parts to plain text; a flag, not emptiness of the output, decides where line breaks go.
 */
#include "assistant/conversation.h"

namespace velk::assistant {

std::string joined_texts(const std::vector<Part>& parts) {
  std::string out;
  bool first = true;
  for (const Part& p : parts) {
    const auto* t = p.as<Part::Text>();
    if (!t) continue;
    if (!first) out += '\n';
    out += t->text;
    first = false;
  }
  return out;
}

}  // namespace velk::assistant
