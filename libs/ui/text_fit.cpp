/*
 * Fits text into a width using only a caller's measure. Words are packed greedily into lines,
 * single lines are cut from the end, and captions combine the two: they are broken at ever smaller
 * sizes, and cut only when the last size fails too.
 */
#include "ui/text_fit.h"

#include <algorithm>

namespace velk::ui {

namespace {
constexpr std::string_view ellipsis = "…";

// Bytes of the form 10xxxxxx continue a character begun earlier.
bool utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it; min turns npos into the end of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}
}  // namespace

std::string fit_text_to_width(std::string_view text, float width, const TextMeasure& measure) {
  if (measure(text) <= width) return std::string(text);
  std::size_t end = text.size();
  while (end > 0) {
    // Steps back one whole character. "Ширина" is 12 bytes: at width 5 with one point per
    // character, end 10 gives "Ширин…" (6, too wide) and end 8 gives "Шири…" (5, fits).
    do --end;
    while (end > 0 && utf8_continuation(text[end]));
    std::string cut(text.substr(0, end));
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    cut += ellipsis;
    if (measure(cut) <= width) return cut;
  }
  // Returned even when wider than `width`, so text that does not fit never vanishes entirely.
  return std::string(ellipsis);
}

std::vector<std::string> break_between_words(std::string_view text, float width, const TextMeasure& measure) {
  std::vector<std::string> lines;
  for (const std::string_view word : words_of(text)) {
    if (!lines.empty()) {
      std::string longer = lines.back() + ' ' + std::string(word);
      if (measure(longer) <= width) {
        lines.back() = std::move(longer);
        continue;
      }
    }
    // Starts a line without measuring, so a word that is too wide gets its own line and callers
    // must check the width themselves.
    lines.emplace_back(word);
  }
  return lines;
}

FittedCaption fit_caption(std::string_view text, float width, std::size_t max_lines, float size, float smallest,
                          const std::function<float(std::string_view, float)>& measure) {
  FittedCaption fitted;
  for (float at = size;; at -= 0.5f) {
    // From 10 down to 8 the sizes tried are 10, 9.5, 9, 8.5 and 8; at 8 the next would be 7.5, so
    // 8 is the last.
    const bool last = at - 0.5f < smallest;
    const TextMeasure at_size = [&](std::string_view s) { return measure(s, at); };
    fitted = {at, break_between_words(text, width, at_size), false};
    const bool fits = fitted.lines.size() <= max_lines &&
                      std::ranges::all_of(fitted.lines, [&](const std::string& l) { return at_size(l) <= width; });
    if (fits) return fitted;
    if (!last) continue;
    // "one two three" at width 5 and size 8, each character 0.8 wide, breaks into three lines;
    // with two allowed, the second becomes "two three" (7.2) and is cut to "two t…" (4.8).
    if (max_lines > 0 && fitted.lines.size() > max_lines) {
      // The lines left over join the last one shown, which the cut below ends.
      for (std::size_t i = max_lines; i < fitted.lines.size(); ++i) fitted.lines[max_lines - 1] += ' ' + fitted.lines[i];
      fitted.lines.resize(max_lines);
    }
    // Lines that already fit come back unchanged, so only the wide ones gain "…".
    for (std::string& line : fitted.lines) line = fit_text_to_width(line, width, at_size);
    fitted.cut = true;
    return fitted;
  }
}

}  // namespace velk::ui
