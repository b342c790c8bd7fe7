// The window's word at start on an older login or settings file that still holds a token or API
// keys in the clear.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/util/testing/test_folder.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// Each case writes its files into a fresh folder, starts a new window on it and reads the message
// after two frames, so no case sees another's files or message.
TEST(SecretsNotice, TheStatusBarNamesTheFilesThatKeepSecretsInTheClear) {
  const std::string login_with_token = R"({"server":"https://shop.example","email":"e@x","token":"T0"})";
  const std::string login_without = R"({"server":"https://shop.example","email":"e@x","token":""})";
  const std::string keys = R"({"provider":"openai","keys":{"openai":"sk-old"}})";
  const std::string no_keys = R"({"provider":"openai","keys":{}})";
  struct Case {
    // Without a value the file is not written at all, which differs from a file that is there but
    // holds no secret.
    std::optional<std::string> cloud, ai;
    std::vector<std::string> named;  // the files the message names; none: no message
  };
  // An empty token or an empty keys object counts as no secret: the fourth case has both files and
  // expects no message.
  const Case cases[] = {
      {login_with_token, std::nullopt, {"cloud.json"}},
      {std::nullopt, keys, {"ai.json"}},
      {login_with_token, keys, {"cloud.json", "ai.json"}},
      {login_without, no_keys, {}},
      {std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    test::TestFolder dir;
    if (c.cloud) test::make_file(dir / "cloud.json", *c.cloud);
    if (c.ai) test::make_file(dir / "ai.json", *c.ai);
    test::AppHarness h;
    h.fake.platform->folder = dir.path();
    h.frame();
    h.frame();
    std::string files;
    // The full paths, joined in the order of `named`: with both files the text reads
    // "<dir>/cloud.json, <dir>/ai.json", so the login file has to come first.
    for (const std::string& name : c.named) files += (files.empty() ? "" : ", ") + (dir / name).string();
    const std::string what = c.named.empty() ? std::string("nothing in the clear") : files;
    if (c.named.empty()) {
      EXPECT_EQ(h.app().window_message, std::nullopt) << what;
      continue;
    }
    const std::string said = "No secret store took your login or API keys, so they stay in the clear in " + files +
                             "; only you can read them";
    EXPECT_EQ(h.app().window_message, said) << what;
    // The status bar's tooltip carries the same sentence, whole.
    EXPECT_EQ(h.ui.widget("status").tooltip, said) << what;
  }
}

}  // namespace
}  // namespace velk
