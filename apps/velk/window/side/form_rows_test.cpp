/*
 * Checks the shared row bodies by drawing them alone in the UI harness. The collection rows are
 * clicked and their command list and request compared; the group box gets a function that notes
 * each child's name, which shows the order of drawing.
 */
#include "velk/window/side/form_rows.h"

#include <gtest/gtest.h>

#include "core/i18n/language.h"
#include "core/json/json.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

struct Rows {
  ui::test::Harness ui;
  void click(std::string_view path, const std::function<void()>& body) {
    ui.frame(body);
    ui.click(path, [&] { ui.frame(body); });
    // Moves the pointer off the rows, so the next click starts with nothing hovered.
    ui.move(-10, -10);
  }
};

TEST(CollectionRowActions, ApplyQueuesTheWholeNameAndTheLastPriceListRequestWins) {
  Rows r;
  std::vector<intent::RunCommand> commands;
  std::optional<std::string> request = "Earlier";
  const auto body = [&] {
    // The double space in the first name would show up if the name were cut or tidied on its way
    // into the command.
    for (const char* name : {"Classic oak  kitchen", "Modern"}) {
      ui::ProbeScope scope(name);
      collection_row_actions(commands, name, request);
    }
  };
  r.click("Classic oak  kitchen/Apply to the kitchen", body);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], (intent::RunCommand{"collection.apply", json::parse(R"({"name":"Classic oak  kitchen"})").value()}));
  EXPECT_EQ(request, "Earlier");
  r.click("Classic oak  kitchen/Price list (Excel)…", body);
  EXPECT_EQ(request, "Classic oak  kitchen");
  r.click("Modern/Price list (Excel)…", body);
  EXPECT_EQ(request, "Modern");
  // Asking for price lists has queued nothing: the one command is still that of the first click.
  EXPECT_EQ(commands.size(), 1u);
}

TEST(ScriptGroupBox, DrawsTheCaptionThenEachChildInOrder) {
  ui::test::Harness ui;
  struct Case { const char* element; std::vector<std::string> want; };
  // Beside the plain case: an empty array, no `Children`, and an object in its place. The last
  // three draw the caption and no child.
  for (const Case& c : {Case{R"({"Children":[{"Name":"a"},{"Name":"b"}]})", {"a", "b"}},
                        Case{R"({"Children":[]})", {}}, Case{R"({})", {}}, Case{R"({"Children":{"Name":"a"}})", {}}}) {
    const json::Value element = json::parse(c.element).value();
    std::vector<std::string> drawn;
    ui.frame([&] {
      script_group_box("Sizes", element, [&](const json::Value& child) { drawn.push_back(child.find("Name")->as_string()); });
    });
    EXPECT_EQ(ui.widget("caption").value, "Sizes") << c.element;
    EXPECT_EQ(drawn, c.want) << c.element;
  }
}

}  // namespace
}  // namespace velk
