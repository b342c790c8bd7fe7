#pragma once
// Text laid into a width: cut with "…", or broken into lines between words. Plain functions over
// a measure, so that they are tested without a font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velk::ui {

using TextMeasure = std::function<float(std::string_view)>;

// The longest start of `text` that fits `width` (by `measure`) followed by "…", or the text itself
// when it fits. Cuts between whole UTF-8 characters and leaves no blank before the "…".
std::string fit_text_to_width(std::string_view text, float width, const TextMeasure& measure);

// The text's words (split at blanks) laid into lines of at most `width`, as many words on a line
// as fit; a word is never broken, so one wider than `width` stands alone on its line.
std::vector<std::string> break_between_words(std::string_view text, float width, const TextMeasure& measure);

// A caption laid into at most `max_lines` lines of `width`, broken between words.
struct FittedCaption {
  float size = 0;                  // the font size it is drawn at
  std::vector<std::string> lines;  // each as it is drawn
  bool cut = false;                // some of the text did not fit and ends in "…"
};
// The largest size from `size` down to `smallest` (in steps of half a point) at which the whole
// caption fits; where none does, the caption at `smallest` with what does not fit cut with "…".
// `measure` gives a text's width at a font size.
FittedCaption fit_caption(std::string_view text, float width, std::size_t max_lines, float size, float smallest,
                          const std::function<float(std::string_view, float)>& measure);

}  // namespace velk::ui
