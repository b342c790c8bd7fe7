/*
 * Turns a guide written in a small markup into placed pieces of text for the help window.
 * guide_text picks the language, help_lines cuts the text into lines of a kind, help_runs splits a
 * line at its bold and code marks, and wrap_help_runs sets the runs into a column. Measuring is
 * left to the caller's function, so nothing here depends on a font.
 */
#include "app/help_text.h"

#include <algorithm>

namespace velk {

// The guides' texts, one file each.
std::string_view guide_text_en();
std::string_view guide_text_ru();
std::string_view guide_text_uz();

namespace {
// Into a new string (`from` is not empty): g++ 12 at -O3 takes the in-place replace for one that
// may move past the string's end.
void replace_all(std::string& s, std::string_view from, std::string_view to) {
  std::string out;
  std::string_view rest = s;
  // The search goes on behind each match in the old text, so inserted text is never searched
  // again.
  for (std::size_t at; (at = rest.find(from)) != std::string_view::npos; rest.remove_prefix(at + from.size())) {
    out += rest.substr(0, at);
    out += to;
  }
  // Nothing was cut off, so there was no match and the string stays as it is.
  if (rest.size() == s.size()) return;
  out += rest;
  // Assigned only now, because the view being read points into this string.
  s = std::move(out);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

HelpLine read_line(std::string_view line) {
  if (line.empty()) return {HelpLineKind::Space, ""};
  // The length test keeps a bare "## " from becoming a section without a title; it falls through
  // to a paragraph.
  if (line.starts_with("## ") && line.size() > 3) return {HelpLineKind::Section, std::string(line.substr(3))};
  if (line.starts_with("# ")) return {HelpLineKind::Title, std::string(line.substr(2))};
  if (line.starts_with("- ")) return {HelpLineKind::Item, "\u2022  " + std::string(line.substr(2))};
  const std::size_t dot = line.find(". ");
  // Only digits may stand before the first ". ": "12. Open" is an item, "See fig. 3" a paragraph.
  // The test for a dot past the start is needed because all_of is true for an empty range.
  if (dot != std::string_view::npos && dot > 0 && std::all_of(line.begin(), line.begin() + dot, is_digit)) {
    return {HelpLineKind::Item, std::string(line.substr(0, dot)) + ".  " + std::string(line.substr(dot + 2))};
  }
  return {HelpLineKind::Paragraph, std::string(line)};
}
}  // namespace

// Any language other than "en" and "uz" gets the Russian guide.
std::string_view guide_text(std::string_view language) {
  if (language == "en") return guide_text_en();
  if (language == "uz") return guide_text_uz();
  return guide_text_ru();
}

// Each turn takes the text up to the next line feed. "a\nb\n" gives two lines, as the last turn
// starts at the text's end and adds none, while an empty text gives one Space line.
std::vector<HelpLine> help_lines(std::string_view text) {
  std::vector<HelpLine> lines;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    // The line feed that ends the text starts no line of its own.
    if (!(last && start == text.size() && start > 0)) lines.push_back(read_line(line));
    if (last) break;
    start = end + 1;
  }
  return lines;
}

// Each "**" flips bold and each backtick flips code within the piece between stars: "Press
// **Save** or `F2`" gives "Press ", bold "Save", " or " and code "F2". A mark left open holds to
// the end of its piece, and code starts afresh after every "**".
std::vector<HelpRun> help_runs(std::string_view line) {
  std::vector<HelpRun> runs;
  bool bold = false;
  for (std::size_t start = 0;; bold = !bold) {
    const std::size_t stars = line.find("**", start);
    const std::string_view piece = line.substr(start, stars == std::string_view::npos ? stars : stars - start);
    bool code = false;
    for (std::size_t from = 0;; code = !code) {
      const std::size_t tick = piece.find('`', from);
      std::string text(piece.substr(from, tick == std::string_view::npos ? tick : tick - from));
      replace_all(text, "\u2192", "\u203A");
      replace_all(text, "\u2300", "\u00D8");
      // Marks at the edge of a line or next to each other leave empty texts between them, which
      // are dropped.
      if (!text.empty()) runs.push_back({std::move(text), bold, code});
      if (tick == std::string_view::npos) break;
      from = tick + 1;
    }
    if (stars == std::string_view::npos) break;
    start = stars + 2;
  }
  return runs;
}

std::vector<HelpPiece> wrap_help_runs(const std::vector<HelpRun>& runs, float width,
                                      const std::function<float(std::string_view, bool)>& width_of) {
  // The runs cut at their blanks, each piece keeping the blanks after it.
  std::vector<HelpPiece> pieces;
  for (const HelpRun& run : runs) {
    for (std::size_t start = 0; start < run.text.size();) {
      // Finds the next blank and then the first character after the blanks, so "go  on" is cut
      // into "go  " and "on".
      std::size_t end = run.text.find_first_not_of(' ', run.text.find(' ', start));
      if (end == std::string::npos) end = run.text.size();
      pieces.push_back({run.text.substr(start, end - start), run.bold, run.code});
      start = end;
    }
  }
  // Blanks at the end of a word do not count when testing whether it fits, so they cannot push it
  // to the next line.
  const auto shown_width = [&](const HelpPiece& p) {
    const std::size_t last = p.text.find_last_not_of(' ');
    return last == std::string::npos ? 0.0f : width_of(std::string_view(p.text).substr(0, last + 1), p.code);
  };
  float x = 0;
  int line = 0;
  std::vector<HelpPiece> placed;
  // A word is the pieces up to one that ends in a blank: it is placed whole on one line.
  for (std::size_t first = 0; first < pieces.size();) {
    // Pieces without a blank between them belong to one word even when the style changes: a bold
    // "Save" and the plain comma after it stay together.
    std::size_t last = first;
    while (last + 1 < pieces.size() && !pieces[last].text.ends_with(' ')) ++last;
    float word = 0;
    for (std::size_t i = first; i < last; ++i) word += width_of(pieces[i].text, pieces[i].code);
    word += shown_width(pieces[last]);
    const bool blank = word == 0 && pieces[first].text.find_first_not_of(' ') == std::string::npos;
    // With a width of 100, a word of 40 at x = 70 would reach 110 and starts a new line. A word
    // wider than the column is still placed when the line is empty, and sticks out.
    if (x > 0 && x + word > width) {
      x = 0;
      ++line;
    }
    // Blanks that would begin a line are dropped, so wrapped text starts at the left edge.
    if (!(blank && x == 0)) {
      for (std::size_t i = first; i <= last; ++i) {
        HelpPiece piece = pieces[i];
        piece.x = x;
        piece.line = line;
        // Advances by the full width, blanks included, which makes the gap before the next word.
        x += width_of(piece.text, piece.code);
        placed.push_back(std::move(piece));
      }
    }
    first = last + 1;
  }
  return placed;
}

// The column stops growing at a window width of 900: a window of 800 gives 740, one of 1200 gives
// 840.
float help_column_width(float window_width) { return std::min(window_width, 900.0f) - 60; }

}  // namespace velk
