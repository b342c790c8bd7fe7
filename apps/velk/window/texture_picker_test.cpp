/*
 * Runs the real window frame headless and works the picker as a user would: widgets are found by
 * their recorded paths, clicked or typed into, and the outcome is read from the records, the App
 * and the document. The Picker fixture lends its own TextureState to the harness. Two tests fill
 * the picture list by hand and have no loader thread; the others scan real temporary folders on
 * background threads, so they draw frames in bounded loops until the results arrive.
 */
#include "velk/window/texture_picker.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <thread>

#include "app/command.h"
#include "core/json/json.h"
#include "core/util/testing/test_folder.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::TestFolder;

// The real frame with the picker's library lent to it.
struct Picker {
  test::AppHarness h;
  TextureState state;
  std::vector<ui::WidgetRecord> widgets;  // of the last frame

  explicit Picker(TextureState s = {}) : state(std::move(s)) {
    // The harness keeps a pointer to this member, so a Picker must stay where it was built.
    h.textures = &state;
    // Oak 16 starts with the U2 picture; the tests of selection and undo rely on it.
    EXPECT_TRUE(run_document_command(h.app(), "material.add", json::parse(R"({"name":"Oak 16","thickness":16,
      "texture":"/tex/egger/d(U2)1.jpg"})").value()));
    h.app().show_start_page = false;
  }
  TextureLibrary& library() { return h.app().texture_library; }
  const Material& oak() { return active_project(h.app())->materials.front(); }

  // Clears the repaint request first, so that what is left afterwards was asked for by this frame.
  void frame() {
    h.window.repaint_within.reset();
    widgets = h.ui.frame([&] { run_frame(h.app(), h.window, h.resources(), [](FrameJob) {}); }).widgets();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Sets the target directly, without an intent, then draws so that `widgets` shows the result.
  void open_for(TexturePickTarget target) {
    library().target = std::move(target);
    frames(2);
  }
  // The widget must have been drawn in the last frame, since its recorded place is where the
  // pointer goes. The press and the release need a frame each; the extra frame at the end shows
  // what the click changed.
  void click(std::string_view path) {
    h.ui.move_to(h.ui.widget(path));
    h.ui.press();
    frame();
    h.ui.release();
    frames(2);
  }
  // The click gives the field the keyboard focus before the text is typed.
  void type_search(std::string_view text) {
    click("Texture picker/search");
    h.ui.type(text);
    frames(2);
  }
  // Counts the picker's widgets whose path ends in the suffix; without a value, widgets of any
  // value count.
  std::size_t count(std::string_view suffix, std::optional<std::string_view> value = {}) const {
    return std::ranges::count_if(widgets, [&](const ui::WidgetRecord& w) {
      return w.path.starts_with("Texture picker/") && w.path.ends_with(suffix) && (!value || w.value == *value);
    });
  }
  // The search row is drawn in every state of the window, even during a scan, so its field stands
  // for the window.
  bool shown() const { return count("search") > 0; }
};

// For 412 the names run from U1000 to U1411, sorted as a scan would deliver them.
std::vector<fs::path> numbered_textures(int n) {
  std::vector<fs::path> out;
  for (int i = 0; i < n; ++i) out.push_back(fmt::format("/tex/egger/d(U{})1.jpg", i + 1000));
  std::ranges::sort(out);
  return out;
}

TEST(TexturePicker, ASearchShowsTheFirst300MatchesAndNoTextureClearsTheMaterial) {
  Picker p;
  p.state.textures = numbered_textures(412);
  p.state.textures.push_back("/tex/kron/oak.png");
  p.open_for(TexturePickTarget::of_material("Oak 16"));
  ASSERT_TRUE(p.shown());
  p.type_search(" U1");
  // The App keeps the text as typed, with its leading space; the count below shows that the space
  // does not take part in the match.
  EXPECT_EQ(p.library().search, " U1");
  EXPECT_EQ(p.h.ui.widget("Texture picker/found").value, "Found: 412, showing the first 300");
  EXPECT_EQ(p.count("/thumbnail"), 300u);
  // Without a thumbnail loader every preview is a grey square at once, and nothing waits.
  EXPECT_EQ(p.count("/thumbnail", "waiting"), 300u);  // asked for in the first frame that shows them
  // With no loader, the frame that asks stores 0 for each tile, so one more frame turns them all
  // to "ready".
  p.frame();
  EXPECT_EQ(p.count("/thumbnail", "ready"), 300u);
  // The 112 matches beyond the limit were never drawn, so they were not asked for.
  EXPECT_EQ(p.state.requested.size(), 300u);
  EXPECT_EQ(p.h.ui.widget("Texture picker/U1000").tooltip, "/tex/egger/d(U1000)1.jpg");

  // u12 finds d(U1234)1.jpg by its display name; a folder name finds everything below it.
  p.click("Texture picker/found");  // the field lets go of its own copy of the text
  p.library().search = "u12 ";
  p.frame();
  EXPECT_EQ(p.h.ui.widget("Texture picker/found").value, "Found: 100");  // U1200 to U1299
  // Neither the case nor the match in a folder's name, instead of the file's, keeps the picture
  // from being found.
  p.library().search = "KRON";
  p.frame();
  EXPECT_EQ(p.h.ui.widget("Texture picker/found").value, "Found: 1");
  EXPECT_TRUE(p.h.ui.find("Texture picker/oak"));
  p.click("Texture picker/No texture");
  EXPECT_EQ(p.oak().texture, std::nullopt);
  EXPECT_EQ(p.library().target, TexturePickTarget::closed());
  EXPECT_FALSE(p.shown());
  // The search survives closing.
  p.open_for(TexturePickTarget::of_material("Oak 16"));
  EXPECT_EQ(p.h.ui.widget("Texture picker/search").value, "KRON");
}

TEST(TexturePicker, GroupsByFolderShowTheCurrentTextureSelectedAndPickIt) {
  Picker p;
  p.library().folders = {"/tex", "/tex/egger"};
  // Equal folder lists keep the frame from starting a scan, whose result would replace the
  // pictures set by hand.
  p.state.folders = p.library().folders;
  p.state.textures = {"/tex/egger/d(U1)1.jpg", "/tex/egger/d(U2)1.jpg", "/tex/kron/oak.png"};
  p.open_for(TexturePickTarget::of_material("Oak 16"));
  // With folders the section starts closed; the groups too.
  EXPECT_EQ(p.h.ui.widget("Texture picker/folders").value, "closed");
  // The library lists a folder and its parent. The two pictures below /tex/egger count under the
  // inner folder, which leaves one for /tex.
  EXPECT_EQ(p.h.ui.widget("Texture picker/tex/egger").value, "egger  (2)");
  EXPECT_EQ(p.h.ui.widget("Texture picker/tex/tex").value, "tex  (1)");
  EXPECT_EQ(p.count("/thumbnail"), 0u);  // nothing asked for behind closed headers
  p.click("Texture picker/tex/egger");
  EXPECT_EQ(p.count("/thumbnail"), 2u);
  // U2 is the picture the fixture gave to Oak 16.
  EXPECT_EQ(p.h.ui.widget("Texture picker/egger/U2").value, "selected");
  EXPECT_EQ(p.h.ui.widget("Texture picker/egger/U1").value, "");
  p.click("Texture picker/egger/U1");
  EXPECT_EQ(p.oak().texture, "/tex/egger/d(U1)1.jpg");
  EXPECT_FALSE(p.shown());
  // One pick, one undo step.
  ASSERT_TRUE(run_document_command(p.h.app(), "undo", json::Value(json::Object{})));
  EXPECT_EQ(p.oak().texture, "/tex/egger/d(U2)1.jpg");
}

TEST(TexturePicker, FoldersAreAddedAndRemovedAndAChangeStartsAScan) {
  TestFolder dir;
  test::make_file(dir / "a/one.png", "x");
  test::make_file(dir / "b/two.jpg", "x");
  Picker p;
  p.open_for(TexturePickTarget::new_material());
  EXPECT_EQ(p.h.ui.widget("Texture picker/folders").value, "open");  // no folders yet
  // Answers queued here are what the fake platform's folder dialog returns.
  auto& answers = p.h.fake.platform->dialog_answers;
  answers.push_back(DialogAnswer(dir / "a"));
  p.click("Texture picker/+ Add folder…");
  EXPECT_EQ(p.library().folders, (std::vector<std::string>{(dir / "a").string()}));
  // The frame has already passed the new folder on to the state, which is what starts the scan.
  EXPECT_EQ(p.state.folders, p.library().folders);
  // The scan runs on its own thread, so frames are drawn until its list is in, with at most 500
  // pauses of 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && p.state.textures.empty(); ++i, std::this_thread::sleep_for(10ms)) p.frame();
  EXPECT_EQ(p.state.textures, (TextureList{dir / "a/one.png"}));
  EXPECT_FALSE(p.state.scanning());

  // The same folder again changes nothing and starts no scan.
  answers.push_back(DialogAnswer(dir / "a"));
  p.click("Texture picker/+ Add folder…");
  EXPECT_EQ(p.library().folders.size(), 1u);
  EXPECT_FALSE(p.state.scanning());

  answers.push_back(DialogAnswer(dir / "b"));
  p.click("Texture picker/+ Add folder…");
  p.click("Texture picker/folder 0/✕");
  EXPECT_EQ(p.library().folders, (std::vector<std::string>{(dir / "b").string()}));
  // Row 0 is now folder b: the rows are numbered anew after the removal.
  EXPECT_EQ(p.h.ui.widget("Texture picker/folder 0/✕").tooltip,
            "Remove the folder from the library (files are not deleted)");
  // Waits for the exact list, not just for a filled one: the old pictures stay until the new scan
  // delivers.
  for (int i = 0; i < 500 && p.state.textures != TextureList{dir / "b/two.jpg"}; ++i, std::this_thread::sleep_for(10ms))
    p.frame();
  EXPECT_EQ(p.state.textures, (TextureList{dir / "b/two.jpg"}));
  EXPECT_TRUE(fs::exists(dir / "a/one.png"));  // nothing deleted on disk
  // Cancelling the dialog changes nothing.
  p.click("Texture picker/+ Add folder…");
  EXPECT_EQ(p.library().folders.size(), 1u);
}

TEST(TexturePicker, ThumbnailsComeFromTheLoaderOnceEachWhileTheWindowRedraws) {
  TestFolder dir;
  fs::create_directories(dir / "t");
  // Four bytes for each of 100 × 50 pixels; the 400 passed to the writer is the length of one row.
  std::vector<std::uint8_t> pixels(100 * 50 * 4, 180);
  ASSERT_TRUE(stbi_write_png((dir / "t/oak.png").c_str(), 100, 50, 4, pixels.data(), 400));
  test::make_file(dir / "t/broken.jpg", "not a picture");
  // This constructor starts the loader and the first scan; the line after it copies the folders so
  // that the frame does not start another.
  Picker p(TextureState({(dir / "t").string()}));
  p.library().folders = p.state.folders;
  p.library().search = "t";  // a flat list of both
  p.open_for(TexturePickTarget::new_material());
  for (int i = 0; i < 500 && p.count("/thumbnail", "ready") < 2; ++i, std::this_thread::sleep_for(10ms)) {
    p.frame();
    // Checked again because this very frame may have taken in the last reply, after which no
    // redraw has to be asked for.
    if (p.count("/thumbnail", "ready") < 2) {
      ASSERT_TRUE(p.h.window.repaint_within);
      EXPECT_LE(*p.h.window.repaint_within, std::chrono::steady_clock::duration(100ms));
    }
  }
  // The broken file counts too: a reply without a picture also ends the waiting.
  ASSERT_EQ(p.count("/thumbnail", "ready"), 2u);
  EXPECT_EQ(p.state.requested.size(), 2u);
  EXPECT_EQ(p.state.thumbnails.size(), 2u);  // no GPU here: both drawn as grey squares
  p.frames(3);
  EXPECT_EQ(p.state.requested.size(), 2u);
  p.click("Texture picker/oak");
  // With a new material as target the pick lands in the form for new items, not in a material of
  // the document.
  EXPECT_EQ(p.h.app().new_items.material.texture, (dir / "t/oak.png").string());
  EXPECT_EQ(p.library().target, TexturePickTarget::closed());
}

TEST(TexturePicker, APictureInALinkedFolderIsListedAndFoundByArticle) {
  TestFolder dir;
  test::make_file(dir / "elsewhere/egger/d(W980)1.jpg", "x");
  fs::create_directories(dir / "lib");
  fs::create_directory_symlink(dir / "elsewhere/egger", dir / "lib/egger");
  // The expected path goes through the link and is not resolved to the folder it points to.
  const fs::path linked = dir / "lib/egger/d(W980)1.jpg";
  Picker p(TextureState({(dir / "lib").string()}));
  p.library().folders = p.state.folders;
  ASSERT_TRUE(run_document_command(p.h.app(), "material.set", json::parse(R"({"name":"Oak 16","article":"W980"})").value()));
  p.library().search = "W980";
  p.open_for(TexturePickTarget::of_material("Oak 16"));
  for (int i = 0; i < 500 && p.state.textures.empty(); ++i, std::this_thread::sleep_for(10ms)) p.frame();
  EXPECT_EQ(p.state.textures, (TextureList{linked}));
  p.frames(2);
  EXPECT_EQ(p.count("/W980"), 1u);
  // Closes the picker and draws again, so that `widgets` holds the window without it.
  p.open_for(TexturePickTarget::closed());

  // The material card's "by article" looks through the same folders.
  const auto by_article = std::ranges::find_if(p.widgets, [](const ui::WidgetRecord& w) { return w.path.ends_with("Oak 16/by article"); });
  ASSERT_NE(by_article, p.widgets.end());
  p.click(by_article->path);
  EXPECT_EQ(p.oak().texture, linked.string());
}

}  // namespace
}  // namespace velk
