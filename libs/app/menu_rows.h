#pragma once
// A menu's rows as data, for every menu of the window: the menu bar's, the selection's context
// menu in the views and the model-structure tree. The one menu drawer draws them and queues the
// intents of the row clicked.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/any_intent.h"

namespace velk {

enum class MenuEntryKind : std::uint8_t { Button, Label, Separator, Submenu };

struct MenuEntry {
  MenuEntryKind kind = MenuEntryKind::Button;
  std::string label;      // English, translated when drawn; a file name or a translated text is drawn as it is
  bool verbatim = false;  // the label and the hover are not translated
  std::string shortcut;   // the key text at the right end, dimmed; empty for none
  std::string hover;      // the tooltip, English unless verbatim; empty for none
  bool enabled = true;
  bool shown = true;
  std::optional<bool> checked;  // a check box or radio entry and whether it is on
  std::vector<Intent> intents;  // queued in order by a click
  std::vector<MenuEntry> entries;  // a submenu's own entries
  bool operator==(const MenuEntry&) const = default;
};

}  // namespace velk
