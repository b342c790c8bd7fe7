#include "app/shortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "app/settings_window.h"
#include "core/i18n/language.h"

namespace velk {
namespace {

constexpr Modifiers ctrl{.ctrl = true, .command = true};

TEST(KeyTexts, ReadAndWriteBack) {
  struct Case {
    std::string_view text;
    std::optional<std::string> written;  // none: no combination
  };
  const Case cases[] = {
      {"ctrl + s", "Ctrl+S"},
      {"Cmd+S", "Ctrl+S"},
      {"Shift+Alt+F2", "Alt+Shift+F2"},
      {"alt+ctrl+Delete", "Ctrl+Alt+Delete"},
      {"A+B", "B"},  // the last key counts
      {"Ctrl+Questionmark", "Ctrl+Questionmark"},
      {"F35", "F35"},
      {"Ctrl+", std::nullopt},
      {"Ctrl+Shift", std::nullopt},
      {"", std::nullopt},
      {"Ctrl+Banana", std::nullopt},
      {"Ctrl+escape", std::nullopt},  // key names other than single letters are the toolkit's
  };
  for (const Case& c : cases) {
    const std::optional<KeyCombo> combo = parse_key_text(c.text);
    EXPECT_EQ(combo ? std::optional(shortcut_text(*combo)) : std::nullopt, c.written) << c.text;
  }
  EXPECT_EQ(parse_key_text("ctrl+z"), (KeyCombo{Key::Z, ctrl}));
  EXPECT_EQ(shortcut_text({Key::K, {.mac_cmd = true}}), "K");  // the Apple key alone writes nothing
}

TEST(Shortcuts, TheTableTheDefaultsAndTheUsersKeys) {
  ASSERT_EQ(shortcut_table().size(), 22u);
  for (const Shortcut& row : shortcut_table()) EXPECT_TRUE(parse_key_text(row.default_key)) << row.action;
  Settings s;
  EXPECT_EQ(shortcut_key_text(s, "save"), "Ctrl+S");
  EXPECT_EQ(shortcut_key_text(s, "mode.textured"), "Alt+5");
  EXPECT_FALSE(shortcut_for(s, "no.such"));
  s.keys = {{"save", "F2"}, {"undo", ""}, {"redo", "Ctrl+"}, {"no.such", "F9"}};
  EXPECT_EQ(shortcut_key_text(s, "save"), "F2");
  EXPECT_FALSE(shortcut_for(s, "undo"));  // cleared
  EXPECT_FALSE(shortcut_for(s, "redo"));  // unreadable: no key, nothing said
  // An id that is none of the 22 stays in the settings but is never checked.
  EXPECT_EQ(active_shortcuts(s).size(), 20u);
  EXPECT_TRUE(std::ranges::none_of(active_shortcuts(s), [](const ActiveShortcut& a) { return a.action == "no.such"; }));
  EXPECT_EQ(shortcut_button_caption(s, "undo", std::nullopt), "not set");
  EXPECT_EQ(shortcut_button_caption(s, "undo", std::string("undo")), "press a combination…");
  EXPECT_EQ(shortcut_button_caption(s, "undo", std::string("save")), "not set");
}

// Presses of one frame; `consume` takes the first equal one, as the window's key input does.
struct Presses {
  std::deque<KeyCombo> left;
  bool consume(const KeyCombo& combo) {
    for (auto it = left.begin(); it != left.end(); ++it) {
      if (*it == combo) {
        left.erase(it);
        return true;
      }
    }
    return false;
  }
};

std::vector<std::string_view> run(const Settings& s, std::vector<KeyCombo> keys, bool text_focus = false,
                                  bool capturing = false) {
  Presses p{{keys.begin(), keys.end()}};
  return pressed_shortcuts(s, capturing, text_focus, [&](const KeyCombo& c) { return p.consume(c); });
}

TEST(Shortcuts, MoreModifiersFirstAndTheFirstOfEqualOnesWins) {
  Settings s;
  const std::vector<ActiveShortcut> active = active_shortcuts(s);
  ASSERT_EQ(active.size(), 22u);
  EXPECT_EQ(active.front().action, "save");  // Ctrl rows keep their table order
  EXPECT_EQ(active.back().action, "cam.fit");

  using V = std::vector<std::string_view>;
  EXPECT_EQ(run(s, {{Key::Num1, ctrl}}), V{"view.3d"});
  EXPECT_EQ(run(s, {{Key::Num1, {.alt = true}}}), V{"mode.solid"});
  EXPECT_EQ(run(s, {{Key::Num1, {}}, {Key::F7, {}}}), (V{"grid", "cam.front"}));  // in list order
  EXPECT_EQ(run(s, {{Key::S, ctrl}}, false, true), V{});  // a capture runs nothing, Ctrl+S included
  // A text field keeps plain keys; Ctrl and Alt still act.
  EXPECT_EQ(run(s, {{Key::M, {}}, {Key::F7, {}}, {Key::Delete, {}}}, true), V{});
  EXPECT_EQ(run(s, {{Key::S, ctrl}, {Key::Num2, {.alt = true}}}, true), (V{"save", "mode.hidden"}));

  // F7 captured for the ruler: both rows note the other, F7 runs only the grid.
  s.keys["ruler"] = "F7";
  EXPECT_EQ(run(s, {{Key::F7, {}}}), V{"grid"});
  EXPECT_EQ(shortcut_clash_note(s, "ruler"), "same as “Grid: show or hide”");
  EXPECT_EQ(shortcut_clash_note(s, "grid"), "same as “Ruler”");
  set_language("ru");  // the other action's label is the system's word, so it is translated
  EXPECT_EQ(shortcut_clash_note(s, "grid"), "как у «Линейка»");
  set_language("en");
  EXPECT_EQ(shortcut_clash_note(s, "cam.front"), std::nullopt);  // 1 and Alt+1 differ
  EXPECT_EQ(shortcut_clash_note(s, "mode.solid"), std::nullopt);
  // ctrl+z stored for redo reads as Ctrl+Z: undo wins, both rows carry a note.
  s.keys["redo"] = "ctrl+z";
  EXPECT_EQ(run(s, {{Key::Z, ctrl}}), V{"undo"});
  EXPECT_EQ(shortcut_clash_note(s, "undo"), "same as “Redo”");
  EXPECT_EQ(shortcut_clash_note(s, "redo"), "same as “Undo”");
  s.keys["grid"] = "";
  EXPECT_EQ(shortcut_clash(s, "grid"), std::nullopt);  // no key, no note
}

TEST(Shortcuts, ACaptureStoresTheKeyClearsOrCancels) {
  struct Case {
    std::optional<KeyCombo> pressed;
    CaptureStep step;
    std::optional<std::string> stored;  // the ruler's entry afterwards
  };
  const Case cases[] = {
      {std::nullopt, {false, false}, std::nullopt},
      {KeyCombo{Key::Escape, ctrl}, {true, false}, std::nullopt},
      {KeyCombo{Key::Backspace, {.shift = true}}, {true, true}, ""},
      {KeyCombo{Key::K, {.ctrl = true, .shift = true, .command = true}}, {true, true}, "Ctrl+Shift+K"},
      {KeyCombo{Key::K, {.alt = true, .ctrl = true, .command = true}}, {true, true}, "Ctrl+Alt+K"},
  };
  for (const Case& c : cases) {
    Settings s;
    const CaptureStep step = capture_shortcut(s, "ruler", c.pressed);
    EXPECT_EQ(step.ended, c.step.ended);
    EXPECT_EQ(step.changed, c.step.changed);
    const auto entry = s.keys.find("ruler");
    EXPECT_EQ(entry == s.keys.end() ? std::nullopt : std::optional(entry->second), c.stored);
  }
  Settings cleared;
  capture_shortcut(cleared, "ruler", KeyCombo{Key::Backspace, {}});
  EXPECT_FALSE(shortcut_for(cleared, "ruler"));
  EXPECT_EQ(shortcut_button_caption(cleared, "ruler", std::nullopt), "not set");
}

}  // namespace
}  // namespace velk
