#pragma once
// The user guide "How to use VELK": its three built-in texts and how their Markdown subset reads.
// Drawn by the help window, which wraps the runs of each line into one paragraph.
#include <cstdint>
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

// The column of the guide: the smaller of the window's width and 900, less 60.
float help_column_width(float window_width);

}  // namespace velk
