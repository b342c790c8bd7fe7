/*
 * Tests the settings file from text to disk: the exact JSON written, which texts are accepted,
 * what loading fills in, and how a save treats a broken or blocked file. The disk tests use
 * SettingsFolder, a temporary folder with a fake platform pointed into it, and judge what
 * save_settings reported by the platform's collected lines. Settings live under "config" and the
 * sample folders under "work", so a test can have either without the other.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include "app/testing/test_platform.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// The constructor only names the config folder and puts no settings file in it, so load() before
// any write() takes the path of a missing file.
struct SettingsFolder {
  test::TestFolder dir;
  test::FakePlatform platform;
  SettingsFolder() { platform.folder = dir / "config"; }
  fs::path file() const { return dir / "config/settings.json"; }
  void write(const std::string& text) const { test::make_file(file(), text); }
  LoadedSettings load() const { return load_settings(platform.folder, dir / "work"); }
};

// The whole text is compared, so a change of field order, indentation or number form fails here.
// The keys are given with "undo" first and come out with "grid" first, because the map sorts them.
TEST(SettingsFile, TheTextKeepsTheRecordsOrderAndItsNumberForms) {
  Settings s;
  s.language = "ru";
  s.scale = 1.25f;
  s.grid.step = 0.1f;  // a float's own shortest form, not the double's 0.10000000149011612
  s.keys = {{"undo", "Ctrl+Z"}, {"grid", ""}};
  s.texture_dirs = {"/t"};
  EXPECT_EQ(settings_file_text(s), R"({
  "library_dirs": [],
  "language": "ru",
  "texture_dirs": [
    "/t"
  ],
  "grid": {
    "on": true,
    "step": 0.1,
    "major": 10
  },
  "keys": {
    "grid": "",
    "undo": "Ctrl+Z"
  },
  "scale": 1.25,
  "orders_dir": ""
})");
  // Reading the text back must give equal settings, which shows that 0.1 returns to the very same
  // float.
  EXPECT_EQ(parse_settings(settings_file_text(s)), s);
}

TEST(SettingsFile, TheReaderTakesBothFormsAndRefusesDuplicatesAndWrongTypes) {
  struct Case {
    std::string text;
    bool reads;
  };
  // Repeated names are treated in two ways: a field of the record given twice is refused, while an
  // action id given twice inside `keys` is accepted. A negative or fractional `major` is refused
  // because the field is an unsigned integer.
  const Case cases[] = {
      {R"({"language":"uz","extra":{"deep":[1,2]},"grid":{"major":5,"colour":"red"}})", true},
      {R"({"keys":{"undo":"Ctrl+Q","undo":"Ctrl+W"}})", true},  // a repeated action id keeps the last
      {R"([["lib"],"ru",[],[false,2.5,3],{"save":"F2"},1.5,"orders"])", true},
      {R"([[],"ru"])", true},  // the rest take their defaults
      {R"({"language":"en","language":"ru"})", false},
      {R"({"grid":{"major":-1}})", false},
      {R"({"grid":{"major":2.5}})", false},
      {R"({"language":3})", false},
      {R"({"library_dirs":"example"})", false},
      {R"({"scale":1e300})", false},  // no 32-bit float holds it
      {R"({} x)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_settings(c.text).has_value(), c.reads) << c.text;
  // Only `major` was given, so `on` and `step` keep their defaults and the unknown "colour" leaves
  // no trace.
  EXPECT_EQ(parse_settings(cases[0].text)->grid, (GridSettings{true, 10, 5}));
  EXPECT_EQ(parse_settings(cases[1].text)->keys.at("undo"), "Ctrl+W");
  // Values in the array form are taken by position at both levels: the fourth one is the grid,
  // itself an array of on, step and major.
  const Settings array = *parse_settings(cases[2].text);
  EXPECT_EQ(array.library_dirs, std::vector<std::string>{"lib"});
  EXPECT_EQ(array.grid, (GridSettings{false, 2.5f, 3}));
  EXPECT_EQ(array.orders_dir, "orders");
}

TEST(SettingsFile, LoadingFillsTheDefaultsAndTheSampleFolders) {
  SettingsFolder f;
  // No file, no sample folder.
  LoadedSettings none = f.load();
  EXPECT_EQ(none.settings.language, "en");
  EXPECT_EQ(none.settings.scale, 1.0f);
  EXPECT_EQ(none.settings.grid, GridSettings{});
  EXPECT_TRUE(none.settings.library_dirs.empty());
  EXPECT_FALSE(none.unreadable);
  // Having no configuration folder at all is not an error either.
  EXPECT_FALSE(load_settings(std::nullopt, f.dir / "work").unreadable);
  // No stored language: the one the command line chose; a stored one wins over it. What is
  // written back is the file's own, never the command line's.
  struct LanguageCase {
    std::optional<std::string> file;
    std::string from_command_line, shown, stored;
  };
  // In the first and third cases the run's language is shown but an empty one is stored. "de" is
  // not among the languages the Settings window offers, yet loading keeps it as it stands.
  for (const LanguageCase& c : {LanguageCase{std::nullopt, "ru", "ru", ""}, LanguageCase{std::nullopt, "en", "en", "en"},
                                LanguageCase{R"({"language":""})", "uz", "uz", ""},
                                LanguageCase{R"({"language":"uz"})", "ru", "uz", "uz"},
                                LanguageCase{R"({"language":"de"})", "ru", "de", "de"}}) {
    if (c.file) f.write(*c.file);
    const LoadedSettings l = load_settings(f.platform.folder, f.dir / "work", c.from_command_line);
    EXPECT_EQ(l.settings.language, c.shown) << c.file.value_or("no file") << " " << c.from_command_line;
    EXPECT_EQ(l.stored_language, c.stored) << c.file.value_or("no file") << " " << c.from_command_line;
    // Clears the file for the next case and for the sample check after the loop, which expects
    // defaults. It does nothing when the case wrote no file.
    fs::remove(f.file());
  }

  // Creates both sample folders at once, as the textures lie inside "example". They stay for the
  // cases below, which is why those expect "example" unless the file lists a library of its own.
  fs::create_directories(f.dir / "work/example/textures");
  const Settings samples = f.load().settings;
  EXPECT_EQ(samples.library_dirs, std::vector<std::string>{"example"});
  EXPECT_EQ(samples.texture_dirs, std::vector<std::string>{"example/textures"});
  EXPECT_TRUE(samples.keys.empty());

  struct Case {
    std::string text;
    float scale;
    std::string language;
    std::vector<std::string> library;
  };
  // Both ends of the scale range are accepted, 0.5 and 3.0, while 0.4 falls back to 1. The last
  // case gives no scale and gets 1 as well.
  const Case cases[] = {
      {R"({"scale":0.4})", 1.0f, "en", {"example"}},
      {R"({"scale":3.0,"language":""})", 3.0f, "en", {"example"}},
      {R"({"scale":0.5,"language":"de"})", 0.5f, "de", {"example"}},
      {R"({"library_dirs":["/mine"]})", 1.0f, "en", {"/mine"}},
  };
  for (const Case& c : cases) {
    f.write(c.text);
    const LoadedSettings l = f.load();
    EXPECT_EQ(l.settings.scale, c.scale) << c.text;
    EXPECT_EQ(l.settings.language, c.language) << c.text;
    EXPECT_EQ(l.settings.library_dirs, c.library) << c.text;
    EXPECT_FALSE(l.unreadable) << c.text;
  }
}

TEST(SettingsFile, AFileThatCannotBeReadIsKeptAsBadBeforeTheFirstSave) {
  SettingsFolder f;
  // The two texts fail at different checks: the first is valid UTF-8 but repeats a field, the
  // second holds a byte that UTF-8 does not allow. Nothing of the first may leak into the
  // settings, although its "save" key is well formed.
  for (const std::string& broken : {std::string(R"({"language":"ru","language":"uz","keys":{"save":"F2"}})"),
                                    std::string("{\"language\":\"\xff\"}")}) {
    f.write(broken);
    LoadedSettings l = f.load();
    EXPECT_EQ(l.settings.language, "en") << broken;
    EXPECT_TRUE(l.settings.keys.empty());
    ASSERT_TRUE(l.unreadable);

    f.platform.lines.clear();
    save_settings(f.platform, l.settings, l.unreadable);
    // In the second round a ".bad" file from the first already exists, so this also shows that the
    // move replaces it.
    EXPECT_EQ(test::read_file(f.dir / "config/settings.json.bad"), broken);
    EXPECT_EQ(test::read_file(f.file()), settings_file_text(l.settings));
    ASSERT_EQ(f.platform.lines.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves the error's own wording open.
    EXPECT_EQ(f.platform.lines[0].rfind("[settings] " + f.file().string() + ": could not be read (", 0), 0u);
    EXPECT_FALSE(l.unreadable);
    // Later saves write over the new file without a word.
    save_settings(f.platform, l.settings, l.unreadable);
    EXPECT_EQ(f.platform.lines.size(), 1u);
  }
}

TEST(SettingsFile, AFailedSaveIsOneLineAndNoFolderIsNoSave) {
  SettingsFolder f;
  // The folder is not empty, so the write cannot put a file in its place. `fine` holds no error,
  // so nothing is moved aside first and the failed write gives the only line.
  fs::create_directories(f.file() / "inside");  // a folder where the file belongs
  std::optional<std::string> fine;
  save_settings(f.platform, Settings{}, fine);
  ASSERT_EQ(f.platform.lines.size(), 1u);
  EXPECT_EQ(f.platform.lines[0].rfind("[settings] " + f.file().string() + ": ", 0), 0u);

  // Without a configuration folder the save returns at once, so the count stays at the one line
  // from before.
  f.platform.folder.reset();
  save_settings(f.platform, Settings{}, fine);
  EXPECT_EQ(f.platform.lines.size(), 1u);
}

}  // namespace
}  // namespace velk
