#pragma once
// The user's preferences: one record held by the App for the window's whole life, stored whole as
// `settings.json` in the configuration folder after every change (settings_file.h).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velk {

// The 3D view's floor grid.
struct GridSettings {
  bool on = true;
  float step = 10;           // mm between lines; the Settings window keeps it within 1..1000
  std::uint32_t major = 10;  // every this many lines is a major one; kept within 1..100
  bool operator==(const GridSettings&) const = default;
};

struct Settings {
  std::vector<std::string> library_dirs;  // the hardware library tab's folders
  std::string language;                   // "en", "ru" or "uz"; "en" once loaded when empty
  std::vector<std::string> texture_dirs;  // the texture scan's folders
  GridSettings grid;
  std::map<std::string, std::string> keys;  // action id → key text; "" clears the action's key
  float scale = 0;                          // interface scale; 0.5..3.0 once loaded, else 1
  std::string orders_dir;
  bool operator==(const Settings&) const = default;
};

}  // namespace velk
