/*
 * Checks the texture library in two layers. The first tests call the path functions directly with
 * made-up paths, which need not exist because only their text is read. The later ones send texture
 * actions through the App as intents, with PickerApp supplying a document that has one textured
 * material, and then look at the project, the new-material form, the picker's target and the
 * window message. The folder test also scripts the platform's dialogs and reads the saved settings
 * back from a temporary folder.
 */
#include "app/texture_library.h"

#include <gtest/gtest.h>

#include "app/command.h"
#include "app/intent.h"
#include "app/settings_file.h"
#include "app/testing/fake_platform.h"
#include "app/texture_picks.h"
#include "core/util/testing/test_folder.h"
#include "core/json/json.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// The article is taken only when the stem starts with "d(" and a ")" follows: "d(U1234" and
// "x.d(U1)" stay whole, and "d()" gives an empty name. Only the last extension goes, so
// "archive.tar.png" keeps ".tar". The invalid byte becomes the three bytes of U+FFFD.
TEST(TextureDisplayName, TakesTheArticleOfBaltlaminatNames) {
  struct Case { const char* path; const char* want; };
  for (const Case& c : {Case{"t/d(U1234)1.jpg", "U1234"}, Case{"t/d(U1234.png", "d(U1234"}, Case{"oak.png", "oak"},
                        Case{"t/d(H3331)ST10.JPEG", "H3331"}, Case{"t/d().png", ""}, Case{"t/x.d(U1).png", "x.d(U1)"},
                        Case{"t/archive.tar.png", "archive.tar"}, Case{"t/bad\xff.png", "bad\xEF\xBF\xBD"}}) {
    EXPECT_EQ(texture_display_name(c.path), c.want) << c.path;
  }
}

TEST(TextureSearch, MatchesTheNameOrElseTheWholePath) {
  EXPECT_EQ(texture_query("  U12 \t"), "u12");
  // Lower-casing has to reach beyond ASCII, or Cyrillic names would match only in the same case.
  EXPECT_EQ(texture_query(" ДУБ "), "дуб");
  struct Case { const char* path; const char* query; bool want; };
  // The queries are written trimmed and in lower case already, because texture_matches does not
  // normalise them.
  for (const Case& c : {Case{"/tex/egger/d(U1234)1.jpg", "u12", true},   // through the display name
                        Case{"/tex/egger/d(U1234)1.jpg", "egger", true},  // through the folder
                        Case{"/tex/egger/d(U1234)1.jpg", ")1", true},     // the whole path's text
                        Case{"/tex/egger/d(U1234)1.jpg", "oak", false},
                        Case{"/tex/Дуб/светлый.png", "дуб", true}}) {
    EXPECT_EQ(texture_matches(c.path, c.query), c.want) << c.path << " / " << c.query;
  }
  // 300 is exactly the limit, so every match has a row and the short form is right; the long form
  // starts at 301.
  EXPECT_EQ(texture_found_line(300), "Found: 300");
  EXPECT_EQ(texture_found_line(412), "Found: 412, showing the first 300");
}

TEST(TextureGroups, GroupUnderTheDeepestLibraryFolder) {
  const std::vector<std::string> folders = {"/tex", "/tex/egger/", "/tex/kron", "/elsewhere"};
  // Both "/tex" and "/tex/egger/" contain this folder; the second wins with four components,
  // counting the empty name after its last separator, against two.
  EXPECT_EQ(deepest_texture_folder(folders, "/tex/egger/h"), fs::path("/tex/egger/"));
  EXPECT_EQ(deepest_texture_folder(folders, "/tex/eggers"), fs::path("/tex"));  // components, not text
  EXPECT_EQ(deepest_texture_folder(folders, "/other"), std::nullopt);
  // The later of two equal folders wins a tie.
  EXPECT_EQ(deepest_texture_folder(std::vector<std::string>{"/a/b", "/a//b"}, "/a/b/c"), fs::path("/a//b"));

  const std::vector<fs::path> textures = {"/tex/a.png", "/tex/egger/h/1.png", "/tex/egger/2.png",
                                          "/tex/kron/3.png", "/tex/plain/4.png", "/gone/5.png"};
  const TextureGroup top = build_texture_groups(textures, folders);
  // Each picture's folder gives at least one key, so none lands directly in the top group.
  EXPECT_TRUE(top.files.empty());
  ASSERT_EQ(top.children.size(), 4u);  // "/", "egger", "kron", "tex" in byte order
  // The total equals the number of input pictures: each is filed once, although "/tex" also
  // contains those under "egger" and "kron".
  EXPECT_EQ(count_group_textures(top), 6u);
  // The inner folders have groups of their own, not under the outer one.
  const TextureGroup& tex = top.children.at("tex");
  EXPECT_EQ(tex.files, (std::vector<fs::path>{"/tex/a.png"}));
  // "plain" is no library folder itself, so it is the one sub-folder that stays under "tex".
  EXPECT_EQ(tex.children.size(), 1u);
  EXPECT_EQ(tex.children.at("plain").files, (std::vector<fs::path>{"/tex/plain/4.png"}));
  const TextureGroup& egger = top.children.at("egger");
  EXPECT_EQ(egger.files, (std::vector<fs::path>{"/tex/egger/2.png"}));
  EXPECT_EQ(egger.children.at("h").files, (std::vector<fs::path>{"/tex/egger/h/1.png"}));
  EXPECT_EQ(count_group_textures(egger), 2u);
  EXPECT_EQ(top.children.at("kron").files.size(), 1u);
  // No library folder holds it any more: its whole folder path makes the keys.
  EXPECT_EQ(top.children.at("/").children.at("gone").files, (std::vector<fs::path>{"/gone/5.png"}));

  // A relative folder, as the example folder is listed.
  const TextureGroup rel = build_texture_groups(std::vector<fs::path>{"example/textures/oak/1.jpg"},
                                                std::vector<std::string>{"example/textures"});
  // The key is the library folder's last name alone, so "example" does not appear as a group.
  EXPECT_EQ(rel.children.at("textures").children.at("oak").files.size(), 1u);
}

// An App whose document holds one material, "Oak 16", with a texture already set. The reference
// `app` is bound to `fake.app`, so `fake` must stay declared before it.
struct PickerApp {
  test::FakeApp fake;
  App& app = fake.app;
  PickerApp() {
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(run_document_command(app, "material.add", json::parse(R"({"name":"Oak 16","thickness":16,
      "texture":"/tex/oak.png"})").value()));
  }
  void act(TextureAction a) { apply(app, intent::Texture{std::move(a)}); }
  // Looks the material up anew at each call, so a test need not hold a reference across commands
  // that change the project.
  const Material& oak() const { return active_project(app)->materials.front(); }
};

TEST(TexturePicks, AMaterialGetsItsTextureByCommandAndThePickerCloses) {
  PickerApp p;
  p.act(texture_action::SetTarget{TexturePickTarget::of_material("Oak 16")});
  EXPECT_EQ(current_texture(p.app), fs::path("/tex/oak.png"));
  // The pick carries a copy of the open target, as the picker would hand it back.
  p.act(texture_action::Pick{{p.app.texture_library.target, fs::path("/tex/d(U1)1.jpg")}});
  EXPECT_EQ(p.oak().texture, "/tex/d(U1)1.jpg");
  EXPECT_EQ(p.app.texture_library.target, TexturePickTarget::closed());
  EXPECT_TRUE(active_document(p.app).changed);

  // "No texture" sends null; a path that is not valid text goes with replacement characters.
  p.act(texture_action::Pick{{TexturePickTarget::of_material("Oak 16"), std::nullopt}});
  // The first pick closed the picker, yet this one still applied: a pick goes by its own target,
  // not by the library's.
  EXPECT_EQ(p.oak().texture, std::nullopt);
  p.act(texture_action::Pick{{TexturePickTarget::of_material("Oak 16"), fs::path("/tex/\xff.png")}});
  EXPECT_EQ(p.oak().texture, "/tex/\xEF\xBF\xBD.png");
  // Undo takes back one pick.
  ASSERT_TRUE(run_document_command(p.app, "undo", json::Value(json::Object{})));
  // None is the state left by "No texture", the pick before the undone one; the older
  // "/tex/d(U1)1.jpg" would mean that two picks went back at once.
  EXPECT_EQ(p.oak().texture, std::nullopt);

  // A material that is gone: the command's error is the window message, and the picker closes.
  p.act(texture_action::SetTarget{TexturePickTarget::of_material("Ash")});
  // Opening the picker does not check the name; a missing material just has no current texture.
  EXPECT_EQ(current_texture(p.app), std::nullopt);
  p.act(texture_action::Pick{{TexturePickTarget::of_material("Ash"), fs::path("/tex/a.png")}});
  EXPECT_TRUE(p.app.window_message);
  EXPECT_EQ(p.app.texture_library.target, TexturePickTarget::closed());
}

TEST(TexturePicks, TheNewMaterialFormTakesThePathOrNone) {
  PickerApp p;
  p.act(texture_action::SetTarget{TexturePickTarget::new_material()});
  EXPECT_EQ(current_texture(p.app), std::nullopt);
  p.act(texture_action::Pick{{TexturePickTarget::new_material(), fs::path("/tex/ash.png")}});
  EXPECT_EQ(p.app.new_items.material.texture, "/tex/ash.png");
  EXPECT_EQ(p.oak().texture, "/tex/oak.png");  // no command ran
  p.act(texture_action::SetTarget{TexturePickTarget::new_material()});
  // The form keeps its texture when the picker closes, so reopening it for the form finds the
  // earlier pick.
  EXPECT_EQ(current_texture(p.app), fs::path("/tex/ash.png"));
  p.act(texture_action::Pick{{TexturePickTarget::new_material(), std::nullopt}});
  EXPECT_EQ(p.app.new_items.material.texture, std::nullopt);
  EXPECT_EQ(p.app.texture_library.target, TexturePickTarget::closed());
}

// Covers the three shapes of a dialog's answer: a path, none for a cancelled dialog, and an error
// text.
TEST(TexturePicks, FoldersAreAddedOnceAndRemovedByText) {
  PickerApp p;
  test::TestFolder config;
  // Set before the first action, since changes to the folder list are saved at once and the test
  // loads them from here at the end.
  p.fake.platform->folder = config.path();
  auto& answers = p.fake.platform->dialog_answers;
  answers.push_back(DialogAnswer(fs::path("/tex")));
  answers.push_back(DialogAnswer(fs::path("/tex")));  // already listed
  answers.push_back(DialogAnswer(std::nullopt));      // cancelled
  answers.push_back(DialogAnswer(fs::path("/more")));
  answers.push_back(DialogAnswer(std::unexpected(std::string("zenity is missing"))));
  // One action for each scripted answer; a further one would count as cancelled.
  for (int i = 0; i < 5; ++i) p.act(texture_action::AddFolder{});
  EXPECT_EQ(p.app.texture_library.folders, (std::vector<std::string>{"/tex", "/more"}));
  // The fake platform records a dialog before it answers, so the cancelled and the failed ones
  // count too.
  EXPECT_EQ(p.fake.platform->dialogs.size(), 5u);
  EXPECT_EQ(p.app.window_message, "the folder dialog cannot be shown: zenity is missing");
  // Removing a folder that is not listed leaves the list as it is.
  p.act(texture_action::RemoveFolder{"/elsewhere"});
  p.act(texture_action::RemoveFolder{"/tex"});
  EXPECT_EQ(p.app.texture_library.folders, (std::vector<std::string>{"/more"}));
  // The list is the settings' and outlives the window.
  EXPECT_EQ(load_settings(config.path(), config.path()).settings.texture_dirs,
            (std::vector<std::string>{"/more"}));
  p.act(texture_action::EditSearch{"oak"});
  EXPECT_EQ(p.app.texture_library.search, "oak");
}

}  // namespace
}  // namespace velk
