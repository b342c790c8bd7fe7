// The offcut record and the store file's object, read from the store's buffered content and text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io/offcut_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace json_test;

// Folds both stages into one string, so a table row can hold either a printed record or an error
// text. Text that fails to parse returns the parser's error and never reaches
// `read_offcut_content`.
std::string content_outcome(std::string_view text) {
  auto c = json::parse_content(text);
  if (!c) return c.error();
  auto r = read_offcut_content(*c);
  return r ? ok(*r) : r.error();
}

// The object form goes by key: the fields may come in any order and the unknown `grain` is passed
// over with its nested value. The array form goes by position, in the order of the schema's
// fields.
TEST(OffcutRecord, ReadsTheStoreEntries) {
  const Offcut board{.material = "Oak", .thickness = 18, .length = 1200, .width = 400};
  struct Case {
    std::string text, want;
  };
  // Four array values fill material, thickness, length and width, and the absent fifth leaves
  // `order` empty. Three are refused because `width` is required, six because there are only five
  // fields. `order` may be left out, but a null in its place is a type error, not an absence.
  const std::vector<Case> cases = {
      {R"({"material": "Oak", "thickness": 18, "length": 1200, "width": 400})", ok(board)},
      {R"(["Oak", 18, 1200, 400])", ok(board)},
      {R"({"width": 400, "length": 1200, "order": "A-7", "material": "Oak", "thickness": 18.0})",
       ok(Offcut{.material = "Oak", .thickness = 18, .length = 1200, .width = 400, .order = "A-7"})},
      {R"({"material": "Oak", "length": 1200})", "missing field `thickness`"},
      {R"({"material": "Oak", "thickness": 18, "length": 1200, "width": 400, "width": 400})",
       "duplicate field `width`"},
      {R"({"material": "Oak", "thickness": 18, "length": 1200, "width": 400, "grain": [1, {"x": null}]})", ok(board)},
      {R"(["Oak", 18, 1200])", "invalid length 3, expected struct Offcut with 5 elements"},
      {R"(["Oak", 18, 1200, 400, "", 1])", "invalid length 6, expected 5 elements in sequence"},
      {R"({"material": "Oak", "thickness": "18", "length": 1200, "width": 400})",
       "invalid type: string \"18\", expected f64"},
      {R"({"material": "Oak", "thickness": 18, "length": 1200, "width": 400, "order": 7})",
       "invalid type: integer `7`, expected a string"},
      {R"({"material": "Oak", "thickness": 18, "length": 1200, "width": 400, "order": null})",
       "invalid type: null, expected a string"},
      {"5", "invalid type: integer `5`, expected struct Offcut"},
  };
  for (const Case& c : cases) EXPECT_EQ(content_outcome(c.text), c.want) << c.text;
}

// Unlike its entries, the store's object has no array form, so even `[]` is refused by type. An
// entry's own error, such as its missing `thickness`, comes out as the error of the whole file.
TEST(OffcutRecord, StoreObjectAndItsList) {
  struct Case {
    std::string text, want;
  };
  const std::vector<Case> cases = {
      {R"({"format": "velk-offcuts/1", "offcuts": [["Oak", 18, 1200, 400]]})",
       ok(OffcutFile{.format = "velk-offcuts/1", .offcuts = {{.material = "Oak", .thickness = 18, .length = 1200,
                                                              .width = 400}}})},
      {"[]", "invalid type: sequence, expected struct File"},
      {R"({"format": "velk-offcuts/1"})", "missing field `offcuts`"},
      {R"({"offcuts": [], "offcuts": []})", "duplicate field `offcuts`"},
      {R"({"format": "velk-offcuts/1", "offcuts": [{"material": "Oak"}]})", "missing field `thickness`"},
  };
  for (const Case& c : cases) {
    auto r = read_offcut_file(c.text);
    const std::string got = r ? ok(*r) : r.error();
    // Errors read from text carry their position after the message, so a row gives only the
    // beginning of what is expected.
    EXPECT_TRUE(got.starts_with(c.want)) << got << "\n" << c.text;
    if (!r) {
      EXPECT_NE(got.find(" at line 1 column "), std::string::npos) << got;
    }
  }
  // A lone offcut object is not taken for a list of one.
  const auto list = read_offcut_list_content(*json::parse_content(R"({"material": "Oak"})"));
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error(), "invalid type: map, expected a sequence");
}

TEST(OffcutRecord, WrittenWithOrderOnlyWhenGiven) {
  const Offcut plain{.material = "Oak", .thickness = 18, .length = 1200.5, .width = 400};
  // Keys follow the schema's order here, and a whole number still gets its fraction: 18 is written
  // as 18.0.
  EXPECT_EQ(json::compact_text(plain), R"({"material":"Oak","thickness":18.0,"length":1200.5,"width":400.0})");
  // Through a `json::Value` the keys come out in alphabetical order instead. Numbers that were
  // never set are written as 0.0, while only an empty `order` is dropped.
  EXPECT_EQ(json::to_compact(serialize_offcut(Offcut{.material = "M", .order = "B"})),
            R"({"length":0.0,"material":"M","order":"B","thickness":0.0,"width":0.0})");
  EXPECT_EQ(json::check_round_trip(plain), Status{});
  // One list holds an offcut without `order` and one with nothing else set, so both written shapes
  // must read back equal.
  EXPECT_EQ(json::check_round_trip(OffcutFile{.format = "velk-offcuts/1", .offcuts = {plain, Offcut{.order = "x"}}}),
            Status{});
}

}  // namespace
}  // namespace velk
