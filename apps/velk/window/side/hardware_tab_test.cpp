/*
 * Runs the tab frame by frame on a fake App, with real model files copied to a temporary folder
 * and textures that are only counted. `HardwareTab::frame` draws, keeps a copy of the intents and
 * applies them, so a click takes its full way into the project or settings. The scan runs on its
 * real worker thread, so tests call `until_scanned` before they look at models.
 */
#include "velk/window/side/hardware_tab.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/testing/fake_platform.h"
#include "app/window_intents.h"
#include "core/util/testing/test_folder.h"
#include "ui/picture_textures.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// Textures counted instead of made: each upload a new handle, each release noted.
struct CountedTextures final : ui::PictureTextures {
  // Also the number of uploads so far. The first handle is 1, since the tab takes 0 for no
  // texture.
  std::uint64_t next = 0;
  std::vector<std::uint64_t> released;
  std::uint64_t upload(const ui::Picture&) override { return ++next; }
  void release(std::uint64_t texture) override { released.push_back(texture); }
};

// The tab on an App whose library is a folder of the six real models.
struct HardwareTab {
  test::FakeApp fake;
  ui::test::Harness ui;
  LibraryState state;
  CountedTextures textures;
  // Declared after `textures`, so it is destroyed first and the lending ends while the textures
  // still exist.
  ui::PictureTexturesScope lend{textures};
  test::TestFolder dir;
  App& app = fake.app;
  std::vector<Intent> sent;

  HardwareTab() {
    fs::create_directories(dir / "Chess");
    for (const auto& model : fs::directory_iterator(VELK_BAZIS_TESTDATA))
      if (model.path().extension() == ".fr3d") fs::copy_file(model.path(), dir / "Chess" / model.path().filename());
    app.settings.library_dirs = {dir.path().string()};
  }
  void frame() {
    ui.frame([&] {
      Outbox out;
      draw_hardware_tab(app, state, out);
      sent.insert(sent.end(), out.begin(), out.end());
      apply_all(app, out);
    });
  }
  // The first frame starts the scan; the loop then waits up to 1000 × 5 ms, about 5 s. A failed
  // assertion leaves only this helper, and the test goes on.
  void until_scanned() {
    frame();
    for (int i = 0; i < 1000 && state.scanning(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frame();
    }
    ASSERT_FALSE(state.scanning());
    frame();
  }
  // Draws once before clicking, so the widget is looked up in the present state of the tab.
  void click(std::string_view path) {
    frame();
    ui.click(path, [&] { frame(); });
  }
  std::string root() const { return "Hardware/lib/" + dir.path().filename().string(); }
};

TEST(HardwareTab, ListsTheModelsWithThumbnailsAndPlacesOneWithOneCommand) {
  HardwareTab t;
  t.frame();
  EXPECT_TRUE(t.ui.find("Hardware/scan notice"));
  t.until_scanned();
  EXPECT_EQ(t.state.entries.size(), 6u);
  EXPECT_TRUE(t.state.errors.empty());
  EXPECT_EQ(t.ui.widget(t.root()).value, "closed");
  t.click(t.root());
  t.click(t.root() + "/Chess");
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(t.ui.widget("Hardware/item " + std::to_string(i) + "/thumbnail").value, "picture") << i;
  // Still one upload per model after several frames, which shows that the textures are reused.
  EXPECT_EQ(t.textures.next, 6u);

  const std::size_t objects = active_project(t.app)->objects.size();
  t.click("Hardware/item 0/Place");
  std::size_t commands = 0;
  for (const Intent& i : t.sent)
    if (const auto* run = i.get_if<intent::RunCommand>()) {
      ++commands;
      EXPECT_EQ(run->name, "furniture.add");
    }
  // Counts over all frames so far, so a command repeated in a later frame would fail here.
  EXPECT_EQ(commands, 1u);
  EXPECT_EQ(active_project(t.app)->objects.size(), objects + 1) << t.app.window_message.value_or("");

  // A rescan's answer lets go of the thumbnails it replaces.
  EXPECT_EQ(t.ui.widget("Hardware/folders").value, "closed") << "closed while folders are listed";
  t.click("Hardware/folders");
  t.click("Hardware/Refresh");
  t.until_scanned();
  EXPECT_EQ(t.textures.released.size(), 6u);
}

TEST(HardwareTab, SearchErrorsAndAReadOnlyModel) {
  HardwareTab t;
  // The folder "empty" is never created; the scan reports it as one without models.
  t.app.settings.library_dirs.push_back((t.dir / "empty").string());
  t.until_scanned();
  EXPECT_EQ(t.ui.widget("Hardware/error 0").value, "no .fr3d models in “" + (t.dir / "empty").string() + "”");
  // Surrounding blanks and the case of letters must not matter to the search.
  t.state.search = "  ФРАГМЕНТ ";  // the models' own name, in capitals
  t.frame();
  EXPECT_EQ(t.ui.widget("Hardware/found").value, "Found: 6");
  EXPECT_TRUE(t.ui.widget("Hardware/item 3/Place").enabled);
  EXPECT_EQ(t.ui.widget("Hardware/item 3/folder").value, "folder: " + t.dir.path().filename().string() + " / Chess");
  EXPECT_EQ(t.ui.widget("Hardware/item 3/name").value, "Фрагмент");
  // Without a history there is no active project, so "Place" is disabled while the models stay
  // listed.
  active_document(t.app).history.reset();  // what a Bazis model tab holds
  t.frame();
  EXPECT_FALSE(t.ui.widget("Hardware/item 3/Place").enabled);
  t.state.search = "no such model";
  t.frame();
  EXPECT_EQ(t.ui.widget("Hardware/found").value, "Found: 0");
}

// With an empty list the scan still runs and ends, giving neither entries nor errors.
TEST(HardwareTab, NoFoldersShowsAnOpenHeaderAndNothingElse) {
  HardwareTab t;
  t.app.settings.library_dirs.clear();
  t.until_scanned();
  EXPECT_EQ(t.ui.widget("Hardware/folders").value, "open");
  EXPECT_EQ(t.ui.widget("Hardware/folders").tooltip, "Hardware folders (0)");
  EXPECT_FALSE(t.ui.find("Hardware/error 0"));
  EXPECT_FALSE(t.ui.find(t.root()));
}

}  // namespace
}  // namespace velk
