/*
 * Draws the guide and the About window while the App lists them as open, and puts an intent in the
 * Outbox when their close button is used. The guide's text is split into lines and styled runs,
 * wrapped into positioned pieces, and kept in a static layout that is rebuilt when language, width
 * or font size changes. Each frame then only draws the pieces inside the clip rectangle. Positions
 * are relative to the column, so scrolling needs no new layout.
 */
#include "velk/window/side/help_window.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/help_text.h"
#include "app/window_intents.h"
#include "core/i18n/language.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/visuals.h"
#include "ui/widgets.h"

namespace velk {

namespace {
constexpr ui::Rgba amber{245, 208, 138, 255};
constexpr ui::Rgba strong{255, 255, 255, 255};
constexpr float section_size = 17;
constexpr float title_size = 22;

// One piece of the laid-out guide, relative to the column's top-left corner.
struct Placed {
  float x = 0, y = 0;
  std::string text;
  bool mono = false;
  float size = 0;
  ui::Rgba colour;
};

// Language, width and font size are the key the layout was made for; the pieces and the total
// height are the result.
struct GuideLayout {
  std::string language;
  float width = 0, font_size = 0;
  std::vector<Placed> pieces;
  float height = 0;
};

// Relies on the order in which fonts were loaded: the second in the atlas is taken as monospaced.
// With a single font the current one serves for code too.
ImFont* mono_font() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  return atlas.Fonts.Size > 1 ? atlas.Fonts[1] : ImGui::GetFont();
}

// Passes the end of the text because a string_view need not be null-terminated; `FLT_MAX` and 0
// mean no width limit and no wrapping.
float text_width(ImFont* font, float size, std::string_view text) {
  return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

// Places the runs of one paragraph, wrapped at the layout's width; returns the new y.
float place_paragraph(GuideLayout& layout, const std::vector<HelpRun>& runs, float y, float size, ui::Rgba normal) {
  const float line_height = size * 1.25f;
  // Measures with the font that `show_help_text` draws with, or the pieces of a line would overlap
  // or drift apart. Bold changes only the colour, so it plays no part in the width.
  const auto width_of = [&](std::string_view text, bool code) {
    return text_width(code ? mono_font() : ImGui::GetFont(), size, text);
  };
  int lines = 1;
  for (HelpPiece& piece : wrap_help_runs(runs, layout.width, width_of)) {
    // Bold wins over code for the colour, but a piece that is both keeps the monospaced font.
    const ui::Rgba colour = piece.bold ? strong : piece.code ? amber : normal;
    layout.pieces.push_back({piece.x, y + piece.line * line_height, std::move(piece.text), piece.code, size, colour});
    lines = piece.line + 1;
  }
  return y + lines * line_height;
}

// Stacks the lines from y = 0 downwards; the final y is the guide's height. The language is left
// for the caller to fill in.
GuideLayout lay_out_guide(std::string_view text, float width, float size, ui::Rgba normal) {
  GuideLayout layout;
  layout.width = width;
  layout.font_size = size;
  float y = 0;
  for (const HelpLine& line : help_lines(text)) {
    switch (line.kind) {
      case HelpLineKind::Space:
        y += ui::pt(4);
        break;
      case HelpLineKind::Section:
        y += ui::pt(10);
        // Headings go in as one run, without the splitting by `help_runs` that body text gets.
        y = place_paragraph(layout, {{line.text, true, false}}, y, ui::pt(section_size), normal) + ui::pt(2);
        break;
      case HelpLineKind::Title:
        y = place_paragraph(layout, {{line.text, true, false}}, y, ui::pt(title_size), normal) + ui::pt(4);
        break;
      case HelpLineKind::Item:
      case HelpLineKind::Paragraph:
        y = place_paragraph(layout, help_runs(line.text), y, size, normal) + ui::pt(2);
        break;
    }
  }
  layout.height = y;
  return layout;
}

// The guide is wrapped once per language, width and font size, not every frame.
const GuideLayout& guide_layout(float width) {
  static GuideLayout cached;
  const std::string language = current_language();
  const float size = ImGui::GetFontSize();
  // The sizes are compared exactly, so the slightest resize wraps again. The empty check covers
  // the first call.
  if (cached.pieces.empty() || cached.language != language || cached.width != width || cached.font_size != size) {
    const ImVec4 text = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    const ui::Rgba normal{static_cast<std::uint8_t>(text.x * 255), static_cast<std::uint8_t>(text.y * 255),
                          static_cast<std::uint8_t>(text.z * 255), 255};
    cached = lay_out_guide(guide_text(language), width, size, normal);
    // Set after the assignment, which replaces the whole struct; without it the next frame would
    // not match and would lay out again.
    cached.language = language;
  }
  return cached;
}

// With a column of 700 and room for 560 the text wraps at 560; with room for 40 it stays at 100.
void show_help_text(float screen_width) {
  // The column follows the screen's width, and wraps inside a window that is narrower still.
  const float width = std::max(100.0f, std::min(help_column_width(screen_width), ImGui::GetContentRegionAvail().x));
  const GuideLayout& layout = guide_layout(width);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  const ImVec2 clip_min = dl.GetClipRectMin(), clip_max = dl.GetClipRectMax();
  for (const Placed& p : layout.pieces) {
    const float top = origin.y + p.y;
    // The factor 1.3 is a little more than the line height of 1.25, so a line partly in view at
    // the top is still drawn.
    if (top > clip_max.y || top + p.size * 1.3f < clip_min.y) continue;
    dl.AddText(p.mono ? mono_font() : ImGui::GetFont(), p.size, {origin.x + p.x, top}, ui::to_imu32(p.colour),
               p.text.c_str());
  }
  // Text put on the draw list does not move ImGui's cursor; this item claims the full height,
  // skipped pieces included, so that the window can scroll.
  ImGui::Dummy({width, layout.height});
  // Tests read which guide is shown from its title line.
  if (ui::WidgetProbe* probe = ui::current_probe()) {
    // With no line break in the text, `find` gives npos and the whole text is recorded.
    const std::string_view guide = guide_text(current_language());
    probe->record({.path = probe->path_of("guide"), .rect = ui::last_item_rect(),
                   .value = std::string(guide.substr(0, guide.find('\n')))});
  }
}
}  // namespace

void show_help_window(const App& app, Outbox& out) {
  if (!app.open_windows.contains(Window::Help)) return;
  bool open = true;
  const std::string title = ui::window_id(translate(msg("How to use VELK")), "help");
  ImGui::SetNextWindowSize(ui::first_window_size({620, 640}, {60, 60}), ImGuiCond_FirstUseEver);
  if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
    ui::ProbeScope scope("Help");
    show_help_text(ImGui::GetIO().DisplaySize.x);
  }
  // `End` is due even when `Begin` returns false for a collapsed window.
  ImGui::End();
  if (!open) out.emplace_back(intent::ShowHelpWindow{false});
}

void show_about_window(const App& app, Outbox& out) {
  if (!app.open_windows.contains(Window::About)) return;
  bool open = true;
  const std::string title = ui::window_id(translate(msg("About")), "about");
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
  if (ImGui::Begin(title.c_str(), &open, flags)) {
    ui::ProbeScope scope("About");
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    dl.AddText(ImGui::GetFont(), ui::pt(title_size), at, ui::to_imu32(strong), "VELK");
    // Makes room for the name drawn above, which ImGui's layout does not know of: 22 × 1.2 = 26.4
    // high before scaling.
    ImGui::Dummy(ui::pt({80, title_size * 1.2f}));
    ImGui::TextUnformatted(translate(msg("Version 0.5.0")).c_str());
    ImGui::TextUnformatted(
        translate(msg("Designs cabinet furniture, builds its parts, nests and prices them; reads Bazis models "
                      "(.b3d, .fr3d) and writes cutting, drawing and quote files."))
            .c_str());
    ImGui::TextDisabled("%s", translate(msg("The icons and the window shell follow the product Ormel; see NOTICE.md.")).c_str());
    ui::record_last_item("credits", true, false, "");
  }
  ImGui::End();
  if (!open) out.emplace_back(intent::ShowAboutWindow{false});
}

}  // namespace velk
