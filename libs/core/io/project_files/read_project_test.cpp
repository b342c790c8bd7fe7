// Reading a project straight from its text gives what reading it through the value tree gives:
// the same project, or the same error.
#include <gtest/gtest.h>

#include <string>

#include "core/io/project_files/migrate_project.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_format.h"
#include "core/io/project_json.h"
#include "core/io/testing/project.h"

namespace velk {
namespace {

Result<Project> through_tree(std::string_view text) {
  auto document = json::parse(text);
  if (!document) return fail("project: " + document.error());
  VELK_TRY(check_project_format(*document));
  auto read = json::from_json<Project>(*document);
  if (!read) return fail("project: " + read.error());
  read->format = current_project_format;
  migrate_project(*read);
  return read;
}

TEST(ReadProjectText, StraightFromTheTextAsThroughTheTree) {
  const std::string full = project_to_text(io_test::full_project()).value();
  const std::string texts[] = {
      full,
      // The later of two equal keys counts, in the root and in a record.
      R"({"format": "velk/2", "name": "A", "name": "B"})",
      R"({"format": "velk/2", "name": "A", "materials": [{"name": "M", "thickness": 1, "thickness": 16}]})",
      // Older formats, and a format given twice.
      R"({"format": "mirel-works/2", "name": "Old"})",
      R"({"format": "velk/1", "format": "velk/2", "name": "A"})",
      R"({"format": "mirel-works/1", "name": "Old", "panels": [{}]})",
      // Errors keep the tree's texts, without positions.
      R"({"format": "velk/2"})",
      R"({"format": "velk/2", "name": 5})",
      R"({"name": "K", "format": "velk/3"})",
      R"({"format": "velk/2", "name": "A"} x)",
      R"({"format": "velk/2", "name": "A",})",
      // A former fastener name in a file of the current format, as written and escaped.
      R"({"format": "velk/2", "name": "A", "cabinets": [{"id": 1, "fastener": "Конфирмат 7х50", "width": 600, "height": 720, "depth": 560, "material": "M"}]})",
      R"({"format": "velk/2", "name": "A", "cabinets": [{"id": 1, "fastener": "\u041a\u043e\u043d\u0444\u0438\u0440\u043c\u0430\u0442 7\u044550", "width": 600, "height": 720, "depth": 560, "material": "M"}]})",
  };
  for (const std::string& text : texts) {
    const Result<Project> direct = read_project_text(text);
    const Result<Project> tree = through_tree(text);
    ASSERT_EQ(direct.has_value(), tree.has_value()) << text.substr(0, 200);
    if (direct) EXPECT_TRUE(*direct == *tree) << text.substr(0, 200);
    else EXPECT_EQ(direct.error(), tree.error());
  }
  EXPECT_EQ(read_project_text(texts[1])->name, "B");
  for (const std::string& former : {texts[std::size(texts) - 2], texts[std::size(texts) - 1]})
    EXPECT_EQ(read_project_text(former)->cabinets[0].fastener, "Confirmat 7x50") << former;
}

// Some editors begin a UTF-8 file with a byte-order mark: the file reads as without it, and only
// at its very start.
TEST(ReadProjectText, AByteOrderMarkAtTheStartIsPassedOver) {
  const std::string plain = project_to_text(io_test::full_project()).value();
  const Result<Project> marked = read_project_text("\xEF\xBB\xBF" + plain);
  ASSERT_TRUE(marked) << marked.error();
  EXPECT_TRUE(*marked == read_project_text(plain).value());
  EXPECT_FALSE(read_project_text(" \xEF\xBB\xBF" + plain));
  EXPECT_FALSE(read_project_text("\xEF\xBB\xBF\xEF\xBB\xBF" + plain));
}

}  // namespace
}  // namespace velk
