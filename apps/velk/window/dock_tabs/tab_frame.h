#pragma once
// What each dock tab's content is drawn in: a vertical scroll area with margins, a frame with
// margins, or the tab's area itself. The choice is a table; drawing the frame is one function.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "app/main_view.h"
#include "dock/window_tabs.h"

namespace velk {

struct App;

enum class TabFrameKind : std::uint8_t { Direct, Margins, Scroll };

struct TabMargins {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const TabMargins&) const = default;
};

struct TabFrame {
  TabFrameKind kind = TabFrameKind::Direct;
  std::string_view scroll_id;  // the scroll area's id, for a scroll area
  TabMargins margins;
  bool operator==(const TabFrame&) const = default;
};

// The frame of a tab; the central tabs' frame follows the view the window shows in them.
TabFrame tab_frame(TabId tab, MainView view);

// Draws `body` inside the frame, into the current window's free area.
void draw_in_tab_frame(const TabFrame& frame, const std::function<void()>& body);

// One line with the tab's title, for a tab whose content is not built yet.
void draw_tab_placeholder(std::string_view english_title);

// The parts builder's message, when the central view shows the parts or the cutting maps and
// building them failed.
std::optional<std::string_view> central_build_failure(const App& app);

// That message in red, where the parts or the cutting maps would be.
void draw_build_failure(std::string_view message);

}  // namespace velk
