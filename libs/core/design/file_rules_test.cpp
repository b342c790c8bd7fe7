#include "core/design/file_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "core/design/command_list.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

json::Value path_param(std::string_view param, const std::filesystem::path& path) {
  json::Object params;
  params.insert(std::string(param), json::Value(path.string()));
  return json::Value(std::move(params));
}

// The rule follows the command table: a command that writes a file at a parameter has its path
// judged by the kind its entry names, and no other command is judged at all.
TEST(CommandFileRule, JudgesExactlyTheCommandsThatWriteAFileByTheirKind) {
  const test::TestFolder folder;
  const std::filesystem::path project = folder / "p.velk";
  test::make_file(project, "{}");
  std::filesystem::create_directories(folder / "folder.json");
  std::filesystem::create_symlink(project, folder / "link.json");
  std::size_t judged = 0;
  for (const Command& c : command_list()) {
    if (c.writes.param.empty()) {
      EXPECT_TRUE(check_command_file(c.name, path_param("path", project))) << c.name;
      continue;
    }
    ++judged;
    const std::string kind = "." + std::string(c.writes.extension);
    const std::string refusal(c.writes.refusal);
    EXPECT_EQ(check_command_file(c.name, path_param(c.writes.param, project)).error(), refusal) << c.name;
    EXPECT_EQ(check_command_file(c.name, path_param(c.writes.param, folder / "link.json")).error(), refusal) << c.name;
    EXPECT_EQ(check_command_file(c.name, path_param(c.writes.param, folder / "folder.json")).error(),
              (folder / "folder.json").string() + ": not a regular file")
        << c.name;
    EXPECT_TRUE(check_command_file(c.name, path_param(c.writes.param, folder / ("new" + kind)))) << c.name;
    // Any ASCII case of the extension.
    std::string upper = kind;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(check_command_file(c.name, path_param(c.writes.param, folder / ("new" + upper)))) << c.name;
    // A parameter that is not a path is left to the command's own message.
    EXPECT_TRUE(check_command_file(c.name, json::Value(json::Object{}))) << c.name;
  }
  EXPECT_EQ(judged, 1u);  // catalog.save
}

}  // namespace
}  // namespace velk
