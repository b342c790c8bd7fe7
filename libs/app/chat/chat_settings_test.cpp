/*
 * Tests the settings from file text to the edit intent: parsing, resolution, loading and saving
 * with the secret stores, the chat state at start, and core dumps. Fake key stores, a temporary
 * folder and cleared key variables stand in for the user's own, so results don't depend on the
 * machine. The store factory is shared by the whole process, so a test that sets one has to take
 * it out again before the next sets its own.
 */
#include "app/chat/chat_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "account/api_key_store.h"
#include "account/testing/core_dumps.h"
#include "account/testing/env.h"
#include "app/chat/chat_intents.h"
#include "app/chat/chat_state.h"
#include "app/intent.h"
#include "app/testing/fake_platform.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using assistant::Provider;
namespace fs = std::filesystem;

// Every provider's key in a fake store of the test's own.
struct FakeKeyStores {
  // Shared with the code under test, so a test can look into a store or make it fail.
  std::map<std::string, std::shared_ptr<test::FakeSecretStore>> stores;
  explicit FakeKeyStores(bool persistent = true) {
    // The factory captures `this`, which is why the destructor takes it out again. Each call puts
    // a new store under the provider's name.
    set_api_key_stores([this, persistent](std::string_view provider) {
      auto store = std::make_shared<test::FakeSecretStore>(persistent);
      stores[std::string(provider)] = store;
      return store;
    });
  }
  ~FakeKeyStores() { set_api_key_stores(nullptr); }
  // The count check keeps `stores[provider]` from adding a null pointer for a provider that was
  // not asked for yet; that one counts as having no key.
  std::optional<std::string> key(const std::string& provider) {
    return stores.count(provider) ? stores[provider]->token() : std::nullopt;
  }
};

// A real key in the environment would otherwise resolve where a test expects none, and would turn
// core dumps off.
struct NoKeyVariables {
  test::ScopedEnv env;
  NoKeyVariables() { env.unset("ANTHROPIC_API_KEY").unset("OPENAI_API_KEY").unset("GEMINI_API_KEY"); }
};

// Covers both text forms, skipped unknown keys and refused types. A case without a `want` must be
// refused.
TEST(AiSettingsFile, ReadsWhatItKnowsAndRefusesWrongTypes) {
  AiSettings openai;
  openai.provider = "openai";
  // False differs from the default, so a `cloud` value that was silently skipped would show.
  openai.cloud = false;
  AiSettings models;
  models.models = {{"gemini", "b"}};
  struct Case {
    const char* text;
    std::optional<AiSettings> want;
  };
  // The short array leaves the last four fields at their defaults. A repeated key is refused among
  // the record's own fields but accepted inside a map such as `models`.
  const Case cases[] = {
      {"{}", AiSettings{}},
      {" {\"cloud\": false, \"provider\": \"openai\"} \n", openai},
      {R"({"version": 3, "provider": "openai", "cloud": false, "x": {"y": [1]}})", openai},
      {R"(["openai", {}, {}, "", "", false])", openai},
      {R"(["", {"gemini": "b"}])", models},
      {R"({"models": {"gemini": "a", "gemini": "b"}})", models},  // the later entry of a map counts
      {R"({"models": {"gemini": 1}})", std::nullopt},
      {R"({"provider": "a", "provider": "b"})", std::nullopt},
      {R"({"provider": null})", std::nullopt},
      {R"({"cloud": 1})", std::nullopt},
      {R"({"cloud": "true"})", std::nullopt},
      {R"({"keys": []})", std::nullopt},
      {R"({} {})", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    auto read = parse_ai_settings(c.text);
    if (!c.want) {
      EXPECT_FALSE(read) << c.text;
    } else {
      // Asserted, not just expected, because the next line reads the value.
      ASSERT_TRUE(read) << c.text << ": " << read.error();
      EXPECT_EQ(*read, *c.want) << c.text;
    }
  }
}

// The models are put in with "openai" first and come out sorted by name, as the map orders them.
// `keys` stays as an empty object although a key is set, and fields at their defaults are written
// too.
TEST(AiSettingsFile, IsPrettyWithTheKeysLeftOut) {
  AiSettings s;
  s.provider = "openai";
  s.models = {{"openai", "gpt-x"}, {"anthropic", "c"}};
  s.keys = {{"openai", "sk-secret"}};
  s.effort = "high";
  EXPECT_EQ(ai_settings_file_text(s),
            "{\n  \"provider\": \"openai\",\n  \"models\": {\n    \"anthropic\": \"c\",\n    \"openai\": \"gpt-x\"\n  },\n"
            "  \"keys\": {},\n  \"base_url\": \"\",\n  \"effort\": \"high\",\n  \"cloud\": true\n}");
}

// Each row resolves one file text under one login, with keys in the environment for OpenAI and
// Gemini but none for Anthropic.
TEST(AiSettingsResolution, TakesKeysModelsAndServersByProvider) {
  test::ScopedEnv env;
  env.set("OPENAI_API_KEY", "env-openai").unset("ANTHROPIC_API_KEY").set("GEMINI_API_KEY", "env-gemini");
  const Login none;
  Login login;
  // Blanks and two trailing slashes, all of which must go before "/v1" is added.
  login.server = " https://x// ";
  login.token = "tok";

  auto settings = [](const char* text) { return parse_ai_settings(text).value(); };
  struct Case {
    const char* file;
    const Login* login;
    Provider provider;
    const char* model;
    const char* key;
    std::optional<std::string> base_url, effort;
  };
  // With the cloud on, the login's "tok" beats the stored "own"; with it off, " own " is trimmed
  // and used. A blank OpenAI key falls back to "env-openai", while the model " g-1 " keeps its
  // blanks. `base_url` counts for OpenAI alone and `effort` for Anthropic alone. "Gemini" with a
  // capital is not a known name, so it resolves as Anthropic, here without a key.
  const Case cases[] = {
      {"{}", &none, Provider::Anthropic, "claude-haiku-5-5", "", "/v1", std::nullopt},
      {R"({"effort":"low"})", &login, Provider::Anthropic, "claude-haiku-5-5", "tok", "https://x/v1", "low"},
      {R"({"keys":{"anthropic":"own"},"cloud":true})", &login, Provider::Anthropic, "claude-haiku-5-5", "tok",
       "https://x/v1", std::nullopt},
      {R"({"cloud":false,"keys":{"anthropic":" own "},"effort":"high","base_url":"http://h"})", &login,
       Provider::Anthropic, "claude-haiku-5-5", "own", std::nullopt, "high"},
      {R"({"provider":"openai"})", &none, Provider::OpenAI, "gpt-5", "env-openai", std::nullopt, std::nullopt},
      {R"({"provider":"openai","keys":{"openai":"   "},"base_url":"  http://127.0.0.1:8/v1 ","effort":"high"})", &none,
       Provider::OpenAI, "gpt-5", "env-openai", "http://127.0.0.1:8/v1", std::nullopt},
      {R"({"provider":"openai","models":{"openai":" "},"base_url":"  "})", &none, Provider::OpenAI, "gpt-5", "env-openai",
       std::nullopt, std::nullopt},
      {R"({"provider":"gemini","models":{"gemini":" g-1 "},"base_url":"http://h"})", &none, Provider::Gemini, " g-1 ",
       "env-gemini", std::nullopt, std::nullopt},
      {R"({"provider":"Gemini","cloud":false})", &none, Provider::Anthropic, "claude-haiku-5-5", "", std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    const AgentSettings r = resolve_ai_settings(settings(c.file), *c.login);
    EXPECT_EQ(r.provider, c.provider) << c.file;
    EXPECT_EQ(r.model, c.model) << c.file;
    EXPECT_EQ(r.key, c.key) << c.file;
    EXPECT_EQ(r.base_url, c.base_url) << c.file;
    EXPECT_EQ(r.effort, c.effort) << c.file;
  }
  EXPECT_EQ(ai_settings_summary(AiSettings{}, none), "Claude (Anthropic) · claude-haiku-5-5");
  EXPECT_EQ(ai_settings_summary(settings(R"({"provider":"gemini"})"), none), "Gemini (Google) · gemini-pro-latest");
}

// No folder, no file and a file that doesn't parse must all give the defaults.
TEST(AiSettingsLoading, FallsBackToTheDefaultsAndDropsTheRetiredGeminiModel) {
  FakeKeyStores stores;
  test::TestFolder dir;
  EXPECT_EQ(load_ai_settings(std::nullopt), AiSettings{});
  EXPECT_EQ(load_ai_settings(dir.path()), AiSettings{});
  // One wrong type refuses the whole file, so its `cloud: false` is not taken either.
  test::make_file(dir / "ai.json", R"({"models": {"gemini": 5}, "cloud": false})");
  EXPECT_EQ(load_ai_settings(dir.path()), AiSettings{});

  const std::string text = R"({"provider":"gemini","models":{"gemini":"gemini-2.5-pro","openai":"o"}})";
  test::make_file(dir / "ai.json", text);
  const AiSettings s = load_ai_settings(dir.path());
  // Only the retired Gemini entry goes; the OpenAI one stays.
  EXPECT_EQ(s.models, (std::map<std::string, std::string>{{"openai", "o"}}));
  EXPECT_EQ(resolve_ai_settings(s, {}).model, "gemini-pro-latest");
  EXPECT_EQ(test::read_file(dir / "ai.json"), text);  // nothing is written back for that
}

// Follows a key through save, load and removal.
TEST(AiSettingsKeys, LiveInTheSecretStoreAndNeverInTheFile) {
  FakeKeyStores stores;
  NoKeyVariables no_env;
  test::TestFolder dir;
  AiSettings s;
  s.provider = "openai";
  s.keys["openai"] = "sk-typed";
  // The folder "cfg" doesn't exist yet; the save has to create it.
  ASSERT_TRUE(save_ai_settings(dir / "cfg", s));
  const std::string file = test::read_file(dir / "cfg" / "ai.json");
  EXPECT_NE(file.find("\"keys\": {}"), std::string::npos) << file;
  EXPECT_EQ(file.find("sk-typed"), std::string::npos);
  struct stat st{};
  ASSERT_EQ(::stat((dir / "cfg" / "ai.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(stores.key("openai"), "sk-typed");

  const AiSettings back = load_ai_settings(dir / "cfg");
  // Equal although the file has no key: the load puts the store's key back.
  EXPECT_EQ(back, s);
  EXPECT_EQ(resolve_ai_settings(back, {}).key, "sk-typed");

  // A blank key removes the entry; the environment is asked again.
  s.keys["openai"] = "  ";
  ASSERT_TRUE(save_ai_settings(dir / "cfg", s));
  EXPECT_EQ(stores.key("openai"), std::nullopt);

  EXPECT_EQ(save_ai_settings(std::nullopt, s).error(), "no settings folder");
  // The key in `s` is still blank, so this save asks the store to remove it, and that now fails.
  // The store's own text must end up in the message.
  stores.stores["openai"]->fail_removals = true;
  auto failed = save_ai_settings(dir / "cfg", s);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "the API key could not be kept in the secret store: the store is locked");
}

// Loads the same older file twice, first with stores that don't outlive the run, then with lasting
// ones.
TEST(AiSettingsKeys, AClearKeyOfAnOlderFileMovesIntoTheStore) {
  NoKeyVariables no_env;
  test::TestFolder dir;
  const std::string older = R"({"provider":"anthropic","keys":{"anthropic":"sk-old","gemini":"g-old"},"cloud":false})";
  {
    // A store for this run only: the file keeps its key, which is used all the same, readable by
    // the user alone; the window is told.
    FakeKeyStores run_only(false);
    test::make_file(dir / "ai.json", older);
    ::chmod((dir / "ai.json").c_str(), 0644);
    const AiSettings s = load_ai_settings(dir.path());
    EXPECT_EQ(resolve_ai_settings(s, {}).key, "sk-old");
    // Not a byte is changed; only the permissions go from 0644 to 0600.
    EXPECT_EQ(test::read_file(dir / "ai.json"), older);
    EXPECT_EQ(fs::status(dir / "ai.json").permissions(), fs::perms(0600));
    EXPECT_TRUE(ai_settings_file_holds_keys(dir.path()));
  }
  // The block above has ended, so the destructor of `run_only` has run already and can't take out
  // this factory.
  FakeKeyStores stores;
  ::chmod((dir / "ai.json").c_str(), 0644);
  const AiSettings s = load_ai_settings(dir.path());
  EXPECT_EQ(resolve_ai_settings(s, {}).key, "sk-old");
  EXPECT_EQ(stores.key("anthropic"), "sk-old");
  EXPECT_EQ(stores.key("gemini"), "g-old");
  const std::string file = test::read_file(dir / "ai.json");
  // Both clear keys contain "old", so one search covers them.
  EXPECT_EQ(file.find("old"), std::string::npos) << file;
  // The rewrite must keep the other settings; false is not the default, so a lost value would
  // show.
  EXPECT_NE(file.find("\"cloud\": false"), std::string::npos) << file;
  EXPECT_FALSE(ai_settings_file_holds_keys(dir.path()));
  struct stat st{};
  ASSERT_EQ(::stat((dir / "ai.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The store's key counts over a clear one of the file.
  test::make_file(dir / "ai.json", R"({"keys":{"anthropic":"sk-older"}})");
  // The file's "sk-older" loses to the "sk-old" stored by the load before.
  EXPECT_EQ(load_ai_settings(dir.path()).keys.at("anthropic"), "sk-old");
}

// The settings open at start exactly when the chosen provider has no key. By default that is
// Anthropic through the cloud, so the login's token decides.
TEST(ChatStateAtStart, ShowsTheSettingsWhenNoKeyResolves) {
  FakeKeyStores stores;
  NoKeyVariables no_env;
  test::TestFolder dir;
  Login login;
  login.server = "https://account.example";
  EXPECT_TRUE(load_chat_state(dir.path(), login).settings_shown);
  login.token = "tok";
  const ChatState logged_in = load_chat_state(dir.path(), login);
  EXPECT_FALSE(logged_in.settings_shown);
  EXPECT_FALSE(logged_in.key_shown);
  EXPECT_TRUE(logged_in.loaded_models.empty());
  EXPECT_FALSE(logged_in.model_list_job);
  // OpenAI doesn't use the login's token, and neither store nor environment has a key for it, so
  // the settings are shown again in spite of the login.
  test::make_file(dir / "ai.json", R"({"provider":"openai"})");
  EXPECT_TRUE(load_chat_state(dir.path(), login).settings_shown);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// Applies the same intent twice, first without a configuration folder and then with one.
TEST(AiSettingsEdit, SavesChangesAndKeepsAFailureForTheStatusLine) {
  FakeKeyStores stores;
  NoKeyVariables no_env;
  test::FakeApp f;
  f.app.chat->loaded_models = {"a", "b"};
  intent::EditAiSettings edit{f.app.chat->settings};
  edit.settings.provider = "gemini";
  edit.provider_chosen = true;
  edit.toggle_key_shown = true;
  apply(f.app, edit);  // no configuration folder
  // The edit holds in memory although the save failed.
  EXPECT_EQ(f.app.chat->settings.provider, "gemini");
  EXPECT_TRUE(f.app.chat->loaded_models.empty());
  EXPECT_TRUE(f.app.chat->key_shown);
  EXPECT_EQ(f.app.status_text, "no settings folder");

  test::TestFolder dir;
  f.platform->folder = dir / "cfg";
  f.app.status_text.clear();
  // Without a new value the settings would equal those taken over by the first edit, and no save
  // would happen.
  edit.settings.models["gemini"] = "g-1";
  // Left on, the toggle would flip the key's mask back.
  edit.provider_chosen = edit.toggle_key_shown = false;
  apply(f.app, edit);
  EXPECT_EQ(f.app.status_text, "");
  EXPECT_EQ(load_ai_settings(dir / "cfg").models.at("gemini"), "g-1");
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// A factory that gives no store must still leave usable ones behind: they keep keys for the run
// and report themselves as not persistent.
TEST(AiSettingsKeys, WithoutASecretServiceTheyAreKeptForTheRunWithOneNotice) {
  set_api_key_stores([](std::string_view) { return nullptr; });  // as where no secret service answers
  NoKeyVariables no_env;
  test::TestFolder dir;
  AiSettings s;
  s.provider = "gemini";
  s.keys["gemini"] = "g-key";
  // A second key, so that a notice printed for each key would show up as two lines.
  s.keys["openai"] = "o-key";
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(save_ai_settings(dir.path(), s));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "[assistant] the API key is not remembered on this computer\n");
  EXPECT_FALSE(api_key_store("gemini")->persistent());
  EXPECT_EQ(resolve_ai_settings(load_ai_settings(dir.path()), {}).key, "g-key");  // for this run
  // "-key" is part of both keys but not of the field name "keys", so the search can't hit the
  // empty object.
  EXPECT_EQ(test::read_file(dir / "ai.json").find("-key"), std::string::npos);
  set_api_key_stores(nullptr);
}

// First checks that a load without a key leaves dumps on, then that a key from any one source
// turns them off.
TEST(AiSettingsKeys, AKeyHeldTurnsCoreDumpsOff) {
  test::DumpsOn dumps;
  test::TestFolder dir;
  {
    FakeKeyStores stores;
    NoKeyVariables no_env;
    test::make_file(dir / "ai.json", R"({"provider":"openai"})");
    (void)load_ai_settings(dir.path());
    EXPECT_TRUE(test::DumpsOn::on()) << "no key, no change";
  }
  struct Case {
    std::string name;
    std::string file;
    std::map<std::string, std::string> env;
    std::map<std::string, std::string> stored;
  };
  // Each case has its key in one place alone, so no other source can make it pass.
  const Case cases[] = {
      {"a clear key of an older file", R"({"keys":{"gemini":"g-old"}})", {}, {}},
      {"a key of the secret store", "{}", {}, {{"openai", "sk-kept"}}},
      {"a key of the environment", "{}", {{"OPENAI_API_KEY", "sk-env"}}, {}},
  };
  for (const Case& c : cases) {
    FakeKeyStores stores;
    NoKeyVariables no_env;
    for (const auto& [name, value] : c.env) no_env.env.set(name, value);
    // Stored ahead of the reset below, so what is checked is the effect of the load and not of
    // this write.
    for (const auto& [provider, key] : c.stored) (void)api_key_store(provider)->write(key);
    test::make_file(dir / "ai.json", c.file);
    dumps.reset();
    (void)load_ai_settings(dir.path());
    EXPECT_TRUE(test::DumpsOn::off()) << c.name;
  }
  FakeKeyStores stores;
  AiSettings typed;
  typed.keys["anthropic"] = "sk-typed";
  // The cases above left dumps off; without the reset the last check would pass whatever the save
  // did.
  dumps.reset();
  ASSERT_TRUE(save_ai_settings(dir.path(), typed));
  EXPECT_TRUE(test::DumpsOn::off()) << "a key typed in";
}

}  // namespace
}  // namespace velk
