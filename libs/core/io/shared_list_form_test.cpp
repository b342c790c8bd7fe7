// A project's shared lists have the JSON form of a vector: the same texts written, the same
// records read and the same messages, on every source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io/units/cabinet_json.h"
#include "core/json/testing/sources.h"
#include "core/util/shared_list.h"

namespace velk {
namespace {

using namespace json_test;

TEST(SharedListForm, ReadsAndWritesAsAVector) {
  const char* texts[] = {
      "[]",
      R"([{"id": 1, "name": "A", "width": 600, "height": 720, "depth": 560, "material": "M"}])",
      R"([{"id": 1, "name": "A", "width": 600, "height": 720, "depth": 560, "material": "M"},
          {"id": 2, "name": "B", "width": 400, "height": 720, "depth": 300, "material": "M", "doors": 1}])",
      "null",
      "{}",
      "[1]",
      R"([{"id": 1, "name": "A", "width": 600, "height": 720, "depth": 560, "material": "M"}, {"id": "2"}])",
      R"([{"id": 1, "name": "A", "width": 600, "height": 720, "depth": 560, "material": "M"},])",
      "[",
  };
  for (const char* text : texts)
    for (Path p : text_paths)
      EXPECT_EQ((compact_outcome<SharedList<Cabinet>>(p, text)), (compact_outcome<std::vector<Cabinet>>(p, text)))
          << path_name(p) << ": " << text;
  // Many records, so that the list spans several chunks.
  std::vector<Cabinet> many;
  for (Id id = 1; id <= 3 * SharedList<Cabinet>::chunk_size; ++id)
    many.push_back(Cabinet{.id = id, .name = "C", .width = 600, .height = 720, .depth = 560, .material = "M"});
  const SharedList<Cabinet> shared(many);
  EXPECT_EQ(json::compact_text(shared), json::compact_text(many));
  EXPECT_EQ(json::pretty_text(shared), json::pretty_text(many));
  const auto back = json::from_text<SharedList<Cabinet>>(json::compact_text(many));
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == many);
}

}  // namespace
}  // namespace velk
