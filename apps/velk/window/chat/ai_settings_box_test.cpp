// The assistant settings box in scripted frames: which rows each provider shows, what typing and
// clicking send, and that a typed key goes to the secret store and never into ai.json.
#include "velk/window/chat/ai_settings_box.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <map>

#include "account/api_key_store.h"
#include "account/testing/env.h"
#include "app/chat/chat_state.h"
#include "app/testing/fake_platform.h"
#include "core/i18n/language.h"
#include "core/util/testing/test_folder.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

// Runs the box on a fake App without the rest of the window. Each frame applies what the box sent
// straight away, so the next frame draws the result; the intents are also kept in `sent`.
struct SettingsBox {
  test::TestFolder dir;
  test::ScopedEnv env;
  // By provider name, the store made last: a factory call for the same provider replaces the
  // entry.
  std::map<std::string, std::shared_ptr<test::FakeSecretStore>> stores;
  test::FakeApp fake;
  ui::test::Harness ui;
  std::vector<Intent> sent;
  bool persistent_stores = true;  // false: no secret store outlives the run

  SettingsBox() {
    // A key in the environment of the machine running the tests would count as a key and change
    // what is enabled.
    env.unset("ANTHROPIC_API_KEY").unset("OPENAI_API_KEY").unset("GEMINI_API_KEY");
    // The factory is global and captures this object, so the destructor has to take it out again
    // before the object is gone.
    set_api_key_stores([this](std::string_view provider) {
      auto store = std::make_shared<test::FakeSecretStore>(persistent_stores);
      stores[std::string(provider)] = store;
      return store;
    });
    fake.platform->folder = dir / "config";
  }
  ~SettingsBox() { set_api_key_stores(nullptr); }

  const ui::WidgetProbe* last = nullptr;
  void frame() {
    last = &ui.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({600, 400});
      ImGui::Begin("chat");
      Outbox out;
      show_ai_settings(fake.app, out);
      ImGui::End();
      // Applied after the box has been drawn, so the settings do not change under it within a
      // frame.
      for (const Intent& i : out) {
        sent.push_back(i);
        apply(fake.app, i);
      }
    });
  }
  void click(std::string_view path) {
    // The widget must have been drawn once before the click can find its place; the frame after
    // the click draws what it changed.
    frame();
    ui.click(path, [&] { frame(); });
    frame();
  }
  bool drawn(std::string_view path) const { return ui.find(path) != nullptr; }
};

TEST(AiSettingsBox, ShowsTheRowsOfTheChosenProvider) {
  SettingsBox b;
  struct Case {
    const char* provider;
    bool cloud;
    std::vector<const char*> shown, hidden;
  };
  // With no provider named and the cloud on there is no key row, while anthropic with the cloud
  // off has one. For openai and gemini the cloud setting is on and still neither hides the key nor
  // shows a cloud row.
  const Case cases[] = {
      {"", true, {"VELK cloud", "Effort"}, {"API key", "Server"}},
      {"anthropic", false, {"VELK cloud", "API key", "Effort"}, {"Server"}},
      {"openai", true, {"API key", "Server"}, {"VELK cloud", "Effort"}},
      {"gemini", true, {"API key"}, {"VELK cloud", "Effort", "Server"}},
  };
  for (const Case& c : cases) {
    b.fake.app.chat->settings.provider = c.provider;
    b.fake.app.chat->settings.cloud = c.cloud;
    b.frame();
    // The second frame draws the settings as the first one's intents left them.
    b.frame();
    EXPECT_TRUE(b.drawn("ai-settings/Provider")) << c.provider;
    EXPECT_TRUE(b.drawn("ai-settings/Model")) << c.provider;
    for (const char* row : c.shown) EXPECT_TRUE(b.drawn(std::string("ai-settings/") + row)) << c.provider << " " << row;
    for (const char* row : c.hidden) EXPECT_FALSE(b.drawn(std::string("ai-settings/") + row)) << c.provider << " " << row;
  }
  // Drawing alone changes nothing but the empty key entries that the key field makes.
  EXPECT_TRUE(b.fake.app.chat->settings.models.empty());
  for (const auto& [name, key] : b.fake.app.chat->settings.keys) EXPECT_EQ(key, "") << name;
}

// The box is laid out whole in its very first frame (the dock's first): the labels' column is as
// wide as its longest label, in a language whose labels are longer too.
TEST(AiSettingsBox, TheFirstFrameShowsTheLabelsWhole) {
  for (const char* language : {"en", "ru"}) {
    set_language(language);
    // A new box for each language, so that each has a very first frame; a second frame would hide
    // a column measured too late.
    SettingsBox b;
    b.frame();
    for (const char* label : {"Provider", "Model", "Effort"}) {
      const ui::WidgetRecord& shown = b.ui.widget(std::string("ai-settings/") + label);
      // The label's right edge may not pass the left edge of the provider chooser, where the
      // second column starts.
      EXPECT_LE(shown.rect.x + shown.rect.w, b.ui.widget("ai-settings/provider").rect.x) << language << " " << label;
    }
  }
  // The language is global, so the tests that follow would otherwise run in Russian.
  set_language("en");
}

// Follows one key through three places: the settings in memory and the secret store hold it, while
// ai.json is written with an empty "keys" object.
TEST(AiSettingsBox, ATypedKeyGoesToTheStoreAndTheFileKeepsNone) {
  SettingsBox b;
  b.fake.app.chat->settings.provider = "openai";
  b.frame();
  EXPECT_FALSE(b.ui.widget("ai-settings/Load the model list").enabled);  // no key resolves yet
  b.click("ai-settings/key");
  b.ui.type("sk-1");
  b.frame();
  // The frame before this one takes the typing and applies the intent; this one draws from the
  // changed settings, so the button's state below is up to date.
  b.frame();
  EXPECT_EQ(b.fake.app.chat->settings.keys.at("openai"), "sk-1");
  EXPECT_EQ(b.stores.at("openai")->token(), "sk-1");
  const std::string file = test::read_file(b.dir / "config" / "ai.json");
  EXPECT_NE(file.find("\"keys\": {}"), std::string::npos) << file;
  EXPECT_EQ(file.find("sk-1"), std::string::npos);
  EXPECT_TRUE(b.ui.widget("ai-settings/Load the model list").enabled);

  b.click("ai-settings/👁");
  EXPECT_TRUE(b.fake.app.chat->key_shown);
}

TEST(AiSettingsBox, TheKeyFieldsHintIsTheProvidersVariable) {
  SettingsBox b;
  // With the cloud off anthropic has a key row too, as in the table of rows above.
  b.fake.app.chat->settings.cloud = false;
  for (const auto& [provider, variable] : {std::pair{"openai", "OPENAI_API_KEY"}, std::pair{"gemini", "GEMINI_API_KEY"},
                                           std::pair{"anthropic", "ANTHROPIC_API_KEY"}}) {
    b.fake.app.chat->settings.provider = provider;
    // The shown and the masked key are drawn by different widgets, and each has to be given the
    // hint.
    for (const bool shown : {false, true}) {
      b.fake.app.chat->key_shown = shown;
      b.frame();
      EXPECT_EQ(b.ui.widget("ai-settings/key").hint, variable) << provider << (shown ? " shown" : " masked");
    }
  }
}

TEST(AiSettingsBox, AKeyKeptForThisRunOnlyIsSaidBesideTheField) {
  SettingsBox b;
  b.fake.app.chat->settings.provider = "openai";
  b.click("ai-settings/key");
  b.ui.type("sk-1");
  b.frame();
  b.frame();
  EXPECT_FALSE(b.drawn("ai-settings/key-note"));  // the desktop's store keeps it

  // The flag is read when a store is made, so changing it does nothing to the stores already
  // there; setting the factory again brings in new ones that do not persist.
  b.persistent_stores = false;
  set_api_key_stores([&b](std::string_view provider) {
    auto store = std::make_shared<test::FakeSecretStore>(b.persistent_stores);
    b.stores[std::string(provider)] = store;
    return store;
  });
  b.frame();
  EXPECT_EQ(b.ui.widget("ai-settings/key-note").value, "the API key is not remembered on this computer");
  const ui::Rect key = b.ui.widget("ai-settings/key").rect, note = b.ui.widget("ai-settings/key-note").rect;
  EXPECT_NEAR(note.x, key.x, 1);  // under the field, in its cell
  EXPECT_GT(note.y, key.y);
  // Without a key there is nothing to remember.
  b.fake.app.chat->settings.keys["openai"] = " ";
  // A key of a single space counts as no key, so the note goes away although the store still does
  // not persist.
  b.frame();
  EXPECT_FALSE(b.drawn("ai-settings/key-note"));
}

// The stored name is the built-in one with an extra x. The first Backspace leaves
// "gemini-pro-latest", which equals the built-in model, so the entry is erased and not stored as a
// copy. The second leaves "gemini-pro-lates", which differs, and the entry comes back.
TEST(AiSettingsBox, TypingTheBuiltInModelRemovesTheEntry) {
  SettingsBox b;
  b.fake.app.chat->settings.provider = "gemini";
  b.fake.app.chat->settings.models["gemini"] = "gemini-pro-latestx";
  b.click("ai-settings/model");
  // The click may put the cursor anywhere in the text; End makes sure that Backspace removes the
  // last letter.
  b.ui.key(ui::Key::End);
  b.frame();
  b.ui.key(ui::Key::Backspace);
  b.frame();
  b.frame();
  EXPECT_FALSE(b.fake.app.chat->settings.models.contains("gemini"));
  b.ui.key(ui::Key::Backspace);
  b.frame();
  b.frame();
  EXPECT_EQ(b.fake.app.chat->settings.models.at("gemini"), "gemini-pro-lates");
}

TEST(AiSettingsBox, GetAKeyOpensTheProvidersPage) {
  SettingsBox b;
  b.fake.app.chat->settings.provider = "gemini";
  b.frame();
  b.click("ai-settings/Get a key");
  // Exactly one, although more frames follow the click: the box starts a new intent each frame, so
  // the request to open the page is not repeated.
  ASSERT_EQ(b.fake.platform->links.size(), 1u);
  EXPECT_EQ(b.fake.platform->links[0], "https://aistudio.google.com/apikey");
}

}  // namespace
}  // namespace velk
