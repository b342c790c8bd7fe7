// What the writers guarantee for files: every written text reads back, so bad UTF-8 is mended and
// the checked pretty writer refuses numbers that are not finite instead of writing null.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/util/utf8.h"

namespace velk::json {
namespace file_text {

// Equality is defaulted here and in the records below so that a test can compare a whole project
// with the one read back.
struct Shelf {
  double height = 0;
  bool operator==(const Shelf&) const = default;
};

// The tests fill this by position, so member order matters: Cabinet{600, {}, {Shelf{300}}} sets
// width, position and shelves and leaves hardware empty.
struct Cabinet {
  double width = 600;
  std::array<double, 3> position{};
  std::vector<Shelf> shelves;
  std::map<std::string, double> hardware;
  bool operator==(const Cabinet&) const = default;
};

struct Project {
  std::string name = "Kitchen";
  std::vector<Cabinet> cabinets;
  bool operator==(const Project&) const = default;
};

}  // namespace file_text
}  // namespace velk::json

VELK_JSON_EXTERN_RECORD(velk::json::file_text::Shelf);
VELK_JSON_EXTERN_RECORD(velk::json::file_text::Cabinet);
VELK_JSON_EXTERN_RECORD(velk::json::file_text::Project);

namespace velk::json {

VELK_JSON_RECORD(file_text::Shelf, "Shelf",
    field<&file_text::Shelf::height>("height", Req::Both));

// A key with Skip::IfEmpty is left out when its container is empty, and Req::No lets the reader
// accept that, so Cabinet{450.5} is written as width and position alone and still reads back
// equal.
VELK_JSON_RECORD(file_text::Cabinet, "Cabinet",
    field<&file_text::Cabinet::width>("width", Req::Both),
    field<&file_text::Cabinet::position>("position", Req::Both),
    field<&file_text::Cabinet::shelves>("shelves", Req::No, Skip::IfEmpty),
    field<&file_text::Cabinet::hardware>("hardware", Req::No, Skip::IfEmpty));

VELK_JSON_RECORD(file_text::Project, "Project",
    field<&file_text::Project::name>("name", Req::Both), field<&file_text::Project::cabinets>("cabinets", Req::Both));

namespace file_text {
namespace {

const double nan = std::nan("");
const double inf = std::numeric_limits<double>::infinity();

// The message names the innermost record around the number and that record's own key. Array
// elements and map entries get no name: infinity at position[1] is reported as Cabinet position,
// and NaN under the key leg as Cabinet hardware.
TEST(CheckedPrettyText, RefusesNumbersThatAreNotFiniteNamingRecordAndKey) {
  struct Case { const char* what; Project project; std::string want; };
  // In the last case both cabinets are bad; the first one's position is written earlier, and the
  // later width must not replace it in the message.
  const std::vector<Case> cases{
      {"width", Project{"K", {Cabinet{nan}}}, "cannot save: Cabinet \u201cwidth\u201d is not a finite number"},
      {"point", Project{"K", {Cabinet{600, {0, inf, 0}}}}, "cannot save: Cabinet \u201cposition\u201d is not a finite number"},
      {"nested", Project{"K", {Cabinet{}, Cabinet{600, {}, {Shelf{300}, Shelf{-inf}}}}},
       "cannot save: Shelf \u201cheight\u201d is not a finite number"},
      {"map", Project{"K", {Cabinet{600, {}, {}, {{"hinge", 2}, {"leg", nan}}}}},
       "cannot save: Cabinet \u201chardware\u201d is not a finite number"},
      {"first wins", Project{"K", {Cabinet{600, {nan, 0, 0}}, Cabinet{nan}}},
       "cannot save: Cabinet \u201cposition\u201d is not a finite number"},
  };
  for (const Case& c : cases) {
    auto text = write_pretty_checked(c.project);
    // The text is dereferenced only when the assertion fails, which is exactly when there is one.
    ASSERT_FALSE(text) << c.what << ": " << *text;
    EXPECT_EQ(text.error(), c.want) << c.what;
  }
  // Outside any record there is no name to give.
  auto bare = write_pretty_checked(std::vector<double>{1, nan});
  ASSERT_FALSE(bare);
  EXPECT_EQ(bare.error(), "cannot save: a number is not finite");
}

// The second cabinet leaves its two containers empty, so the round trip also covers keys that were
// never written.
TEST(CheckedPrettyText, FiniteRecordsAreThePrettyTextAndReadBack) {
  const Project p{"Kitchen", {Cabinet{600, {0, 0, 720}, {Shelf{300}}, {{"hinge", 4}}}, Cabinet{450.5}}};
  auto text = write_pretty_checked(p);
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(*text, pretty_text(p));
  auto back = from_text<Project>(*text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, p);
}

// Refusal belongs to write_pretty_checked alone: the same NaN becomes null in compact text, in the
// value tree and in plain pretty text.
TEST(CheckedPrettyText, OtherOutputsStillWriteNull) {
  const Cabinet c{nan};
  EXPECT_EQ(compact_text(c), R"({"width":null,"position":[0.0,0.0,0.0]})");
  EXPECT_EQ(to_json(c).find("width")->type(), Type::Null);
  EXPECT_EQ(pretty_text(c), "{\n  \"width\": null,\n  \"position\": [\n    0.0,\n    0.0,\n    0.0\n  ]\n}");
}

// The number of replacement characters is part of the expectation. A sequence cut short but valid
// so far (E2 82, or F0 9F 98 at the end) gives one; bytes that can't start or continue a character
// give one each, so C0 AF gives two and the encoded surrogate ED A0 80 gives three.
TEST(WrittenText, IllFormedUtf8BecomesReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case { std::string in, want; };
  for (const Case& c : {
           Case{"plain", "plain"},
           Case{"\xD0\xA8\xD0\xBA\xD0\xB0\xD1\x84 \xE2\x80\x9C\xF0\x9F\x98\x80", "\xD0\xA8\xD0\xBA\xD0\xB0\xD1\x84 \xE2\x80\x9C\xF0\x9F\x98\x80"},
           Case{"a\xFF" "b", "a" + fffd + "b"},
           Case{"\xE2\x82", fffd},
           Case{"x\xC0\xAF\"", "x" + fffd + fffd + "\""},
           Case{"\xED\xA0\x80\n", fffd + fffd + fffd + "\n"},
           Case{"end\xF0\x9F\x98", "end" + fffd},
       }) {
    Project p{c.in, {}};
    // The same bytes serve as a map key, since keys must be mended just as values are.
    const std::map<std::string, double> keyed{{c.in, 1}};
    // The checked writer's result is dereferenced without a test because ill-formed text is
    // mended, not refused.
    for (const std::string& text : {pretty_text(p), compact_text(p), *write_pretty_checked(p), compact_text(keyed)}) {
      EXPECT_TRUE(is_valid_utf8(text)) << text;
      auto value = parse(text);
      ASSERT_TRUE(value) << value.error() << ": " << text;
    }
    EXPECT_EQ(from_text<Project>(pretty_text(p))->name, c.want);
    EXPECT_EQ(from_text<Project>(compact_text(p))->name, c.want);
    // The tree must hold the mended text itself, before any writer or parser has touched it.
    EXPECT_EQ(to_json(p).find("name")->as_string(), c.want);
    EXPECT_EQ(to_json(keyed).as_object().begin()->first, c.want);
    EXPECT_EQ(parse(compact_text(keyed))->as_object().begin()->first, c.want);
  }
}

}  // namespace
}  // namespace file_text
}  // namespace velk::json
