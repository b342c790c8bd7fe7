#include "ui/testing/harness.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "ui/fonts.h"
#include "ui/widgets.h"

namespace velk::ui::test {
namespace {

// A window with a name field and a button, as a form of the window would draw them.
struct Form {
  std::string name;
  int clicks = 0;
  void draw() {
    ImGui::SetNextWindowPos({20, 20});
    ImGui::SetNextWindowSize({400, 200});
    ImGui::Begin("Material");
    ProbeScope scope("Material");
    text_field("Name##material", name);
    if (button("Add", !name.empty(), "Adds the material")) ++clicks;
    ImGui::End();
  }
};

TEST(Harness, ThreeScriptedFramesClickAndTypeWithoutADisplay) {
  unsetenv("DISPLAY");
  Harness h;
  Form form;
  auto body = [&] { form.draw(); };
  h.frame(body);  // lays the form out: where the widgets are
  EXPECT_FALSE(h.widget("Material/Add").enabled);
  const WidgetRecord field = h.widget("Material/Name");
  EXPECT_GT(field.rect.w, 100);

  // 1: the pointer presses into the field, which takes the keyboard.
  h.move_to(field);
  h.press();
  h.frame(body);
  // 2: the text is typed; the button becomes enabled.
  h.release();
  h.type("Дуб oak");
  h.frame(body);
  EXPECT_TRUE(h.widget("Material/Name").changed);
  EXPECT_EQ(h.widget("Material/Name").value, "Дуб oak");
  EXPECT_EQ(form.name, "Дуб oak");
  // 3: Enter ends the edit, committing the text.
  h.key(Key::Enter);
  h.frame(body);
  EXPECT_EQ(h.widget("Material/Name").committed, "Дуб oak");
  EXPECT_TRUE(h.widget("Material/Add").enabled);

  // A click is a press and a release over the button.
  h.move_to(h.widget("Material/Add"));
  h.press();
  h.frame(body);
  EXPECT_FALSE(h.widget("Material/Add").clicked);
  h.release();
  h.frame(body);
  EXPECT_TRUE(h.widget("Material/Add").clicked);
  EXPECT_EQ(h.widget("Material/Add").tooltip, "Adds the material");
  EXPECT_EQ(form.clicks, 1);
  h.frame(body);
  EXPECT_FALSE(h.widget("Material/Add").clicked);
}

TEST(Harness, TheFontsAreTheWindowsAndKeysReachTheShortcuts) {
  Harness h({.width = 800, .height = 600, .font_size = 14});
  // DejaVu is baked: Cyrillic, Uzbek marks and the window's symbols have glyphs of their own.
  h.frame([] {});
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  for (const char* text : {"Шкаф", "oʻ", "× — …"}) EXPECT_TRUE(font_has_glyphs(*font, text)) << text;
  EXPECT_GT(ImGui::CalcTextSize("Шкаф-купе").x, 40);
  EXPECT_EQ(ImGui::GetIO().DisplaySize.x, 800);

  const KeyPress save{Key::S, {.ctrl = true, .command = true}};
  h.key(Key::S, {.ctrl = true});
  bool consumed = false;
  h.frame([&] { consumed = h.keys().consume(save); });
  EXPECT_TRUE(consumed);
  h.frame([&] { consumed = h.keys().consume(save); });
  EXPECT_FALSE(consumed);  // one frame only
}

}  // namespace
}  // namespace velk::ui::test
