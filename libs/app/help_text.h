#pragma once
// The user guide "How to use VELK": its three built-in texts and how their Markdown subset reads.
// Drawn by the help window, which wraps the runs of each line into one paragraph.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The guide of an interface language: "en" English, "uz" Uzbek, any other code Russian.
std::string_view guide_text(std::string_view language);

enum class HelpLineKind : std::uint8_t {
  Space,    // an empty line: a little vertical space
  Section,  // "## …": space, then a heading
  Title,    // "# …"
  Item,     // a bullet or a numbered step, with its marker put in front of the text
  Paragraph,
};

struct HelpLine {
  HelpLineKind kind = HelpLineKind::Paragraph;
  std::string text;  // without "# " or "## "; a bullet as "•  text", a step as "10.  text"
  bool operator==(const HelpLine&) const = default;
};

// The text's lines (a carriage return before the line feed dropped, white space at the end
// removed, at the start kept) and what each is.
std::vector<HelpLine> help_lines(std::string_view text);

struct HelpRun {
  std::string text;  // "→" shown as "›", "⌀" as "Ø"
  bool bold = false;
  bool code = false;
  bool operator==(const HelpRun&) const = default;
};

// The pieces of a line: split at "**" (plain and bold in turn), each piece at "`" (text and code
// in turn, starting again in every piece). A marker without its partner leaves the rest in the
// style it opened.
std::vector<HelpRun> help_runs(std::string_view line);

struct HelpPiece {
  std::string text;  // a word of one run, with the blanks after it
  bool bold = false;
  bool code = false;
  float x = 0;    // from the column's left edge
  int line = 0;   // from the paragraph's first line
  bool operator==(const HelpPiece&) const = default;
};

// Lays a paragraph's runs out in lines of at most `width`, as `width_of` measures a text in the
// body (false) or code (true) font. A line breaks only at a blank, so text and code that touch,
// as in "(`.b3d`)", stay together; a word wider than the line has a line of its own, and a line
// does not start with blanks.
std::vector<HelpPiece> wrap_help_runs(const std::vector<HelpRun>& runs, float width,
                                      const std::function<float(std::string_view, bool)>& width_of);

// The column of the guide: the smaller of the window's width and 900, less 60.
float help_column_width(float window_width);

}  // namespace velk
