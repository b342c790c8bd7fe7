/*
 * Pins down the in-app guide from its raw text to the placed words. The first three tests feed
 * small tables of lines to help_lines, help_runs and wrap_help_runs, the steps a guide line takes
 * on its way to the window. The others read the real guides in English, Russian and Uzbek: the
 * column width and introduction, the title and section order, and the interface texts they quote.
 * Those last two share guide_outlines, which pairs each language with its translation function, so
 * a change to a guide, a heading or a translated menu text has to be matched here.
 */
#include "app/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/translate.h"

namespace velk {
namespace {

using K = HelpLineKind;

TEST(HelpText, EachLineIsReadByTheFirstRuleThatFits) {
  struct Case {
    std::string_view line;
    HelpLine want;
  };
  // White space at the end goes before the marker is looked for, so "## Grooves  " is a heading
  // but "##" alone has no blank after it and stays a paragraph. A step needs digits, a dot and a
  // blank: "10. word" fits, "1.5 mm" lacks the blank and ". start" the digits.
  const Case cases[] = {
      {"", {K::Space, ""}},
      {"   ", {K::Space, ""}},  // white space at the end goes
      {"## Grooves  ", {K::Section, "Grooves"}},
      {"##", {K::Paragraph, "##"}},
      {"# How to use VELK", {K::Title, "How to use VELK"}},
      {"- an item", {K::Item, "\u2022  an item"}},
      {"  - indented", {K::Paragraph, "  - indented"}},
      {"10. word", {K::Item, "10.  word"}},
      {"Word. Next", {K::Paragraph, "Word. Next"}},
      {". start", {K::Paragraph, ". start"}},
      {"1.5 mm", {K::Paragraph, "1.5 mm"}},
  };
  for (const Case& c : cases) {
    const std::vector<HelpLine> lines = help_lines(c.line);
    // ASSERT, not EXPECT: the next line reads lines[0], which must exist. Even the empty text
    // gives one line, of kind Space.
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0], c.want) << c.line;
  }
  // The blank line in the middle counts, but the last line feed opens no fourth line.
  EXPECT_EQ(help_lines("a\r\n\r\nb\n").size(), 3u);
  // The brackets around HelpLine{...} keep the macro from taking the comma inside the braces as
  // one between its arguments.
  EXPECT_EQ(help_lines("a\r\nb")[0], (HelpLine{K::Paragraph, "a"}));
}

TEST(HelpText, RunsAlternateBoldAndCodeAndMendTwoSigns) {
  using R = HelpRun;
  struct Case {
    std::string_view line;
    std::vector<HelpRun> want;
  };
  // Empty pieces give no run: "**x `y` z**" starts and ends with a marker yet yields three runs,
  // not five. In "`a**b`" the split at "**" comes first, leaving "`a" and "b`"; the second piece
  // starts again as text, so b is bold and not code.
  const Case cases[] = {
      {"a **bold** rest", {R{"a ", false, false}, R{"bold", true, false}, R{" rest", false, false}}},
      {"set `W/2-16` here", {R{"set ", false, false}, R{"W/2-16", false, true}, R{" here", false, false}}},
      {"**x `y` z**", {R{"x ", true, false}, R{"y", true, true}, R{" z", true, false}}},
      {"open **and never closed", {R{"open ", false, false}, R{"and never closed", true, false}}},
      {"`a**b`", {R{"a", false, true}, R{"b", true, false}}},  // a code span ends at a "**"
      {"File → Open, ⌀5", {R{"File › Open, Ø5", false, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(help_runs(c.line), c.want) << c.line;
}

// Where each piece lands, as "line:x:text", with one point per byte of text.
std::vector<std::string> wrapped(std::string_view line, float width) {
  std::vector<std::string> shown;
  // The bool that tells code from body is ignored, so both fonts measure alike and x can be
  // counted off the string by hand.
  for (const HelpPiece& p : wrap_help_runs(help_runs(line), width, [](std::string_view t, bool) { return float(t.size()); }))
    shown.push_back(std::to_string(p.line) + ":" + std::to_string(int(p.x)) + ":" + p.text);
  return shown;
}

TEST(HelpText, AParagraphBreaksOnlyAtBlanks) {
  struct Case {
    std::string_view line;
    float width;
    std::vector<std::string> want;
  };
  // A word fits if it ends at or before the width, its blanks not counted. At width 5, "cd "
  // starts at 3 and its word ends at 5, so it stays; "ef" would start at 6 and moves down. At
  // width 10 the bracketed code would run from 7 to 13, so all three pieces move, and "and" then
  // ends exactly at 10.
  const Case cases[] = {
      {"ab cd ef", 5, {"0:0:ab ", "0:3:cd ", "1:0:ef"}},
      {"ab cd", 5, {"0:0:ab ", "0:3:cd"}},  // the blank after the last word does not count
      // The brackets and the code between them move to the next line together.
      {"models (`.b3d`) and", 10, {"0:0:models ", "1:0:(", "1:1:.b3d", "1:5:) ", "1:7:and"}},
      {"a **bold** rest", 6, {"0:0:a ", "0:2:bold", "0:6: ", "1:0:rest"}},
      {"abcdefgh ij", 4, {"0:0:abcdefgh ", "1:0:ij"}},  // too wide for any line: a line of its own
      {"ab  cd", 3, {"0:0:ab  ", "1:0:cd"}},  // the blanks stay at the end of the line
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped(c.line, c.width), c.want) << c.line;
}

TEST(HelpText, TheColumnAndTheGuidesOfTheThreeLanguages) {
  // The window counts up to 900: 800 - 60 = 740, while 2560 is cut to 900 and gives 840.
  EXPECT_EQ(help_column_width(800), 740);
  EXPECT_EQ(help_column_width(2560), 840);
  EXPECT_EQ(guide_text("de"), guide_text("ru"));  // any other code reads the Russian guide
  for (std::string_view language : {"en", "ru", "uz"}) {
    const std::vector<HelpLine> lines = help_lines(guide_text(language));
    // Guards the read of lines[2] below; a shorter guide ends the test here.
    ASSERT_GT(lines.size(), 3u) << language;
    EXPECT_EQ(lines[2].kind, K::Paragraph) << language;  // the introduction
  }
}

// The title and the section headings of each guide, in order; only the Uzbek one has the kitchen,
// between the hardware and the checks.
struct GuideOutline {
  std::string_view language;
  // Turns an English interface text into this guide's language; a plain function pointer, so each
  // entry needs a function of this exact signature.
  std::string (*translate)(std::string_view);
  std::string_view title;
  std::vector<std::string_view> sections;
};

// Stands in the table where the other languages have their translation: English texts are their
// own keys.
std::string as_english(std::string_view text) { return std::string(text); }

const GuideOutline guide_outlines[] = {
    {"en", as_english, "How to use VELK",
     {"The window", "Your first furniture in 5 steps", "Mouse and keys", "Grooves", "Projects, textures, grid",
      "Model structure", "Cabinets and free panels", "Hardware and fasteners", "Checks", "Bazis files",
      "Edits by an AI assistant (MCP)", "If something does not work"}},
    {"ru", translate_ru, "Как работать в VELK",
     {"Окно", "Первая мебель за 5 шагов", "Мышь и клавиши", "Пазы", "Проекты, текстуры, сетка", "Структура модели",
      "Корпуса и отдельные панели", "Фурнитура и крепёж", "Проверки", "Файлы Базиса", "Правки ИИ-ассистентом (MCP)",
      "Если что-то не работает"}},
    {"uz", translate_uz, "VELK bilan qanday ishlash kerak",
     {"Oyna", "Birinchi mebel 5 qadamda", "Sichqoncha va tugmalar", "Ariqchalar", "Loyihalar, teksturalar, to'r",
      "Model tuzilmasi", "Shkaflar va alohida panellar", "Furnitura va mahkamlagichlar", "Oshxona", "Tekshiruvlar",
      "Bazis fayllari", "Sun'iy intellekt yordamchisi bilan tahrirlar (MCP)", "Agar nimadir ishlamasa"}},
};

TEST(HelpText, EachGuideHasItsTitleAndSectionsInOrder) {
  for (const GuideOutline& outline : guide_outlines) {
    const std::vector<HelpLine> lines = help_lines(guide_text(outline.language));
    ASSERT_FALSE(lines.empty()) << outline.language;
    EXPECT_EQ(lines[0], (HelpLine{K::Title, std::string(outline.title)})) << outline.language;
    // The guide window's title is the same text.
    EXPECT_EQ(outline.translate("How to use VELK"), outline.title) << outline.language;
    // These views point into the strings of `lines`, which has to outlive them; both last for one
    // pass of the loop.
    std::vector<std::string_view> sections;
    for (const HelpLine& line : lines)
      if (line.kind == K::Section) sections.push_back(line.text);
    // Compares count, order and spelling at once, so a section added to, dropped from or moved in
    // a guide needs the same edit in guide_outlines.
    EXPECT_EQ(sections, outline.sections) << outline.language;
  }
}

// Menu entries, buttons, fields and messages the guides name: each guide holds them as the window
// shows them in its language, so a renamed entry is caught here.
TEST(HelpText, TheGuidesQuoteTheWindowsOwnTexts) {
  // The keys are the English texts exactly as the translation functions take them, with the "…" or
  // "➕" that belongs to them.
  constexpr std::string_view quoted[] = {
      "New", "Open", "Save", "Save as", "Undo", "Redo", "Export", "Analyze", "Script", "Front", "Parts",
      "Cutting", "File", "Edit", "View", "Insert", "Modify", "Utilities", "Help", "Start", "Tools", "Project",
      "Hardware", "AI assistant", "Model structure", "Properties", "Front view", "Open…", "New project",
      "Open a sample", "How to use", "➕ New material", "Add material", "Modules", "Cabinet", "Floor cabinet",
      "Width", "Height", "Depth", "Material", "+ Partition in the middle", "Panels and fronts into an opening",
      "Shelf", "Partition", "Doors", "+ Drawer", "Door", "Drawers", "Quote for the customer (PDF)…",
      "Material estimate (Excel)…", "Prices and quote", "Price per m²", "Price per metre", "Apply (Enter)",
      "Group into block", "Explode", "Guide line at the edge", "Select the same material", "Clear selection",
      "Doors and fronts", "Remove all guide lines", "Replace with", "4 views", "Hidden lines removed",
      "Hidden lines thin", "Frame", "X-ray", "Textured", "Settings…", "Hotkeys", "Reset all keys",
      "Back panel in grooves", "Groove from the back edge", "Groove depth", "Groove width", "Contour", "Groove",
      "front face", "Grooving, per m", "Unsaved work", "Texture", "+ Add folder…", "No texture", "by article",
      "Grid", "Language", "Interface scale", "Show hidden", "Group", "Ungroup", "Group name", "Name", "Plinth",
      "Door gap", "Door material", "Back panel", "Edge banding", "Kitchen", "Hinges", "Lift-up door",
      "Drawer runners", "Handle", "Wall hangers", "Corner unit", "Countertop", "Panel", "Edge facing",
      "All edges", "Fillet", "Chamfer", "Cut-out", "Move", "Copy", "Rotate", "Mirror", "Mirror copy",
      "Push to the stop", "Beside the first selected", "In line with the first selected", "On the floor",
      "Explode into panels", "Delete cabinet", "Search", "Refresh", "Place", "Fasteners", "Type",
      "Apply to selection", "Model analysis", "Make editable", "Edit model", "(Bazis model, read-only)",
      "BAZIS-Cutting project (XML)…", "Bazis specification (XML) for 1C and CNC…",
      "Bazis-Mebelshchik model (.b3d)…", "Run a Bazis script…", "AI settings: provider, model, key",
      "VELK cloud", "Account and cloud…", "Stop", "Chipboard 16", "Delete", "Provider", "API key",
  };
  for (const GuideOutline& outline : guide_outlines) {
    const std::string_view guide = guide_text(outline.language);
    for (std::string_view key : quoted) {
      const std::string shown = outline.translate(key);
      // An exact search in the raw Markdown: case counts, and a name broken by a marker or a line
      // feed is not found. EXPECT lets the loop go on, so one run lists every missing text with
      // its language and key.
      EXPECT_NE(guide.find(shown), std::string_view::npos) << outline.language << ": " << key << " → " << shown;
    }
  }
}

}  // namespace
}  // namespace velk
