#pragma once
// The frame's strips and the start page. Each draws into the current ImGui window (the panel the
// frame made for it), reads the App and puts what the user asked for into the outbox.
#include <optional>
#include <string>

#include "app/any_intent.h"
#include "ui/panels.h"
#include "ui/visuals.h"

namespace velk {

struct App;

inline constexpr ui::Rgba strip_text{215, 219, 224, 255};
inline constexpr ui::Rgba strip_muted_text{163, 170, 180, 255};
inline constexpr ui::Rgba strip_faint_text{135, 141, 150, 255};
inline constexpr ui::Rgba strip_dark = ui::rgb(0x313844);   // rgb(49, 56, 68)
inline constexpr ui::Rgba strip_light = ui::rgb(0x3B4453);  // rgb(59, 68, 83)

// The icon buttons in one row, then the document's label.
void draw_icon_toolbar(const App& app, Outbox& out);
// The "+" button and the tabs, painted into the strip.
void draw_document_tab_strip(const App& app, ui::Rect strip, Outbox& out);
// The message, hover tip or hint at the left; at the right the settings and grid toggles and the
// autosave warning or status text.
void draw_status_line(const App& app, const std::optional<std::string>& hover_tip, ui::Rect bar, Outbox& out);
// The seven menus of the menu bar, inside the menu panel.
void draw_menu_bar(const App& app, Outbox& out);
// The start page over the central area.
void draw_start_page(const App& app, ui::Rect area, Outbox& out);

}  // namespace velk
