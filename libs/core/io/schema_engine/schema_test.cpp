// The engine proven on records whose key tables are fixed: Edge, Groove, Hole and FreeFacing from
// the model, and stand-ins for WorldHole, Def, HoleDef, Item, Order and Guide (the model will own
// those; their schemas here are examples, the real tables live with the record readers).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/io/enum_names.h"
#include "core/json/json.h"
#include "core/json/testing/round_trip.h"
#include "core/io/testing/model_enums.h"
#include "core/json/testing/read_paths.h"
#include "core/model/panel_geometry.h"

namespace velk::json::test_records {

struct WorldHole {
  Point pos{};
  Point dir{};
  double diameter = 0;
  double depth = 0;
  bool operator==(const WorldHole&) const = default;
};

// The tests fill this by position in C++ too, so moving a member here silently changes what those
// literals mean.
struct HoleDef {
  char32_t panel = U'a';
  Point at{}, at_t{}, at_tb{}, dir{};
  double diameter = 0, depth = 0, depth_t = 0;
  bool inward = false;
  bool operator==(const HoleDef&) const = default;
};

struct Def {
  std::string name;
  std::vector<HoleDef> holes;
  double offset = 0, step = 0;
  Count min = 0, max = 0;
  std::vector<std::pair<std::string, Count>> items;
  double grid = 0;
  // Left out of the output only when both counts are 0, so `{0, 2}` and `{1, 0}` are written in
  // full.
  std::array<Count, 2> rows{};
  double price = 0;
  bool operator==(const Def&) const = default;
};

enum class ItemKind { Window, Door, Opening, Pipe, Radiator, Column, Box };
// In the order of names::side, which the message "expected one of `back`, `left`, `right`,
// `front`" shows. Front comes last, although the kitchen might be pictured otherwise.
enum class Side { Back, Left, Right, Front };

struct Item {
  ItemKind kind = ItemKind::Window;
  std::string name;
  Side wall = Side::Back;
  double at = 0, width = 0, height = 0, bottom = 0, depth = 0, off = 0;
  bool operator==(const Item&) const = default;
};

struct Order {
  std::string number, client;
  double discount = 0;
  // Holds nothing both when the key is absent and when it is null. A percentage of 0 is still a
  // value, and as it is skipped only when there is none, it is written.
  std::optional<double> discount_percent;
  bool operator==(const Order&) const = default;
};

struct Guide {
  std::uint8_t axis = 0;  // 0, 1, 2 for x, y, z
  double at = 0;
  bool operator==(const Guide&) const = default;
};

// A faulty table: the flag is left out exactly when it differs from the reader's default.
struct LostFlag {
  // With this default an absent key means false, while the table below leaves the key out when the
  // value is true. So true is lost on the way and false survives.
  bool on = false;
  bool operator==(const LostFlag&) const = default;
};

// A holder of lists, to show records nesting in the pretty layout.
struct Panel {
  Id id = 0;
  std::vector<Edge> edges;
  std::vector<Hole> holes;
  std::vector<Groove> grooves;
  std::vector<FreeFacing> facings;
  Kind kind = Kind::Body;
  bool operator==(const Panel&) const = default;
};

}  // namespace velk::json::test_records

// The first four types come from the included model header, the others from the namespace above.
// Both kinds are named in full because these lines stand at global scope.
VELK_JSON_EXTERN_RECORD(velk::Edge);
VELK_JSON_EXTERN_RECORD(velk::Groove);
VELK_JSON_EXTERN_RECORD(velk::Hole);
VELK_JSON_EXTERN_RECORD(velk::FreeFacing);
VELK_JSON_EXTERN_RECORD(velk::json::test_records::WorldHole);
VELK_JSON_EXTERN_RECORD(velk::json::test_records::HoleDef);
VELK_JSON_EXTERN_RECORD(velk::json::test_records::Def);
VELK_JSON_EXTERN_RECORD(velk::json::test_records::Item);
VELK_JSON_EXTERN_RECORD(velk::json::test_records::Order);
VELK_JSON_EXTERN_RECORD(velk::json::test_records::Guide);
VELK_JSON_EXTERN_RECORD(velk::json::test_records::LostFlag);
VELK_JSON_EXTERN_RECORD(velk::json::test_records::Panel);

namespace velk {

namespace json {

// Bound by position, as enumerator values index the list: the order of ItemKind and Side above
// must stay that of these names.
template <> struct EnumNames<test_records::ItemKind> { static constexpr auto names = json::names::item_kind; };
template <> struct EnumNames<test_records::Side> { static constexpr auto names = json::names::side; };

// The guide axis: a number in the record, a letter in JSON.
struct AxisCodec {
  // Counts on from the letter x: 0 gives "x" and 2 gives "z". The number must be 0 to 2, the range
  // that `read` lets in.
  static void write(Out& out, std::uint8_t a) { out.string(std::string(1, static_cast<char>('x' + a))); }
  static Status read(Source& src, std::uint8_t& a) {
    const std::string s = VELK_TRY(src.read_string("a string"));
    // Compares the whole string, so an empty text, a longer one such as "xy" and capitals are
    // refused. After this check the string is known to have exactly one character, which the next
    // line relies on.
    if (s != "x" && s != "y" && s != "z") return fail(src.error(fmt::format("axis must be x, y or z, not “{}”", s)));
    // The inverse of `write`: 'z' - 'x' is 2, so "z" is stored as 2.
    a = static_cast<std::uint8_t>(s[0] - 'x');
    return {};
  }
};

// Six fields are required and the last two are not, so an array of six elements is enough and
// eight is the most. Optional fields have to stay at the end: a required one placed after them
// would force array input to spell out the optional ones.
VELK_JSON_RECORD(Edge, "Edge",
    field<&Edge::material>("material", Req::Both),   field<&Edge::thickness>("thickness", Req::Both),
    field<&Edge::width>("width", Req::Both),         field<&Edge::allowance>("allowance", Req::Both),
    field<&Edge::clip>("clip", Req::Both),           field<&Edge::segment>("segment", Req::Both),
    field<&Edge::overhang>("overhang", Req::No, Skip::IfZero),
    field<&Edge::sign>("sign", Req::No, Skip::IfEmpty));


VELK_JSON_RECORD(Groove, "Groove",
    field<&Groove::name>("name", Req::Both), field<&Groove::path>("path", Req::Both),
    field<&Groove::across>("across", Req::Both), field<&Groove::z>("z", Req::Both));

VELK_JSON_RECORD(Hole, "Hole",
    field<&Hole::pos>("pos", Req::Both), field<&Hole::dir>("dir", Req::Both),
    field<&Hole::diameter>("diameter", Req::Both), field<&Hole::depth>("depth", Req::Both));

VELK_JSON_RECORD(test_records::WorldHole, "WorldHole",
    field<&test_records::WorldHole::pos>("pos", Req::Both), field<&test_records::WorldHole::dir>("dir", Req::Both),
    field<&test_records::WorldHole::diameter>("diameter", Req::Both), field<&test_records::WorldHole::depth>("depth", Req::Both));

// The texture may be absent when read and is left out when written with its default, so a plain
// facing has two keys: `{"material":"Oak","face":"back"}`.
VELK_JSON_RECORD(FreeFacing, "FreeFacing",
    field<&FreeFacing::material>("material", Req::Both), field<&FreeFacing::face>("face", Req::Both),
    field<&FreeFacing::texture>("texture", Req::No, Skip::IfDefault));

// `at_t`, `at_tb` and `depth_t` may be absent on reading but have no skip rule, so they are still
// written when zero. Only `inward` disappears from the output, when false.
VELK_JSON_RECORD(test_records::HoleDef, "HoleDef",
    field<&test_records::HoleDef::panel>("panel", Req::Both),      field<&test_records::HoleDef::at>("at", Req::Both),
    field<&test_records::HoleDef::at_t>("at_t"),                   field<&test_records::HoleDef::at_tb>("at_tb"),
    field<&test_records::HoleDef::dir>("dir", Req::Both),          field<&test_records::HoleDef::diameter>("diameter", Req::Both),
    field<&test_records::HoleDef::depth>("depth", Req::Both),      field<&test_records::HoleDef::depth_t>("depth_t"),
    field<&test_records::HoleDef::inward>("inward", Req::No, Skip::IfFalse));

// The sixth field, `max`, is the last required one, so an array needs at least six elements. The
// rule for `rows` is a function of the whole record because no ready-made one is used for a pair
// of counts. Each skip condition matches the member's own default, which is what makes leaving the
// key out harmless.
VELK_JSON_RECORD(test_records::Def, "Def",
    field<&test_records::Def::name>("name", Req::Both),
    field<&test_records::Def::holes>("holes", Req::Both),
    field<&test_records::Def::offset>("offset", Req::Both),
    field<&test_records::Def::step>("step", Req::Both),
    field<&test_records::Def::min>("min", Req::Both),
    field<&test_records::Def::max>("max", Req::Both),
    field<&test_records::Def::items>("items", Req::No, Skip::IfEmpty),
    field<&test_records::Def::grid>("grid", Req::No, Skip::IfZero),
    field<&test_records::Def::rows>("rows", Req::No, skip_when<[](const test_records::Def& d) { return d.rows[0] == 0 && d.rows[1] == 0; }>),
    field<&test_records::Def::price>("price", Req::No, Skip::IfZero));

// `name` and `bottom` may be absent on reading but are written whatever they hold, whereas `off`
// is also left out when zero.
VELK_JSON_RECORD(test_records::Item, "Item",
    field<&test_records::Item::kind>("kind", Req::Both),    field<&test_records::Item::name>("name"),
    field<&test_records::Item::wall>("wall", Req::Both),    field<&test_records::Item::at>("at", Req::Both),
    field<&test_records::Item::width>("width", Req::Both),  field<&test_records::Item::height>("height", Req::Both),
    field<&test_records::Item::bottom>("bottom"),           field<&test_records::Item::depth>("depth", Req::Both),
    field<&test_records::Item::off>("off", Req::No, Skip::IfZero));

// Every field may be absent and each has a skip rule, so a default order is written as `{}` and
// read back from it.
VELK_JSON_RECORD(test_records::Order, "Order",
    field<&test_records::Order::number>("number", Req::No, Skip::IfEmpty),
    field<&test_records::Order::client>("client", Req::No, Skip::IfEmpty),
    field<&test_records::Order::discount>("discount", Req::No, Skip::IfZero),
    field<&test_records::Order::discount_percent>("discount_percent", Req::No, Skip::IfNone));

// Naming AxisCodec replaces the codec that the member's type would get, so the axis is a letter in
// JSON and not a number.
VELK_JSON_RECORD(test_records::Guide, "Guide",
    field<&test_records::Guide::axis, AxisCodec>("axis", Req::Both),
    field<&test_records::Guide::at>("at", Req::Both));

VELK_JSON_RECORD(test_records::LostFlag, "LostFlag",
    field<&test_records::LostFlag::on>("on", Req::No, Skip::IfTrue));

// `facings` vanishes when empty, while the other three lists are written as `[]`. The pretty
// layout test below shows that difference.
VELK_JSON_RECORD(test_records::Panel, "FreePanel",
    field<&test_records::Panel::id>("id", Req::Both),         field<&test_records::Panel::edges>("edges"),
    field<&test_records::Panel::holes>("holes"),              field<&test_records::Panel::grooves>("grooves"),
    field<&test_records::Panel::facings>("facings", Req::No, Skip::IfEmpty), field<&test_records::Panel::kind>("kind"));

namespace test_records {
namespace {

using test_paths::Path;
using test_paths::path_name;
using test_paths::read_on;
// Content and ContentFromText are both listed, as each can meet a different input: content taken
// from text still holds a repeated key, which a parsed value has already merged.
constexpr Path all_paths[] = {Path::Value, Path::Content, Path::ContentFromText, Path::Text};

// Keeps the position that JSON text adds to an error, so expectations for Path::Text have to name
// the line and column.
template <class T>
std::string outcome(Path p, const std::string& text) {
  auto r = read_on<T>(p, text);
  return r ? "ok" : r.error();
}

// An empty `text_want` means that text gives the same result as the other sources, which in these
// tables is the case for "ok".
struct Case {
  std::string text;
  std::string want;                 // on the parsed value and buffered content
  std::string text_want = "";       // on JSON text, when it differs by more than the position
};

// The closing brace is missing on purpose of the cases: each adds `}` itself, after further keys
// if it has any. The six required keys are all present.
const std::string edge_ok = R"({"material": "PVC", "thickness": 0.4, "width": 22, "allowance": 0, "clip": false, "segment": 2)";

// Positions point at the last character consumed. In `{"segment": -1}` the number ends in column
// 14, and a missing field is reported at the closing brace, since only there is it known that the
// key will not come.
TEST(RecordReading, EdgeKeyRules) {
  for (const Case& c : {
           Case{edge_ok + "}", "ok"},
           Case{edge_ok + R"(, "comment": {"any": [1, "x"]}})", "ok"},
           Case{edge_ok + R"(, "overhang": 1, "sign": "A"})", "ok"},
           Case{R"({"Material": "PVC", "thickness": 0.4, "width": 22, "allowance": 0, "clip": false, "segment": 2})",
                "missing field `material`", "missing field `material` at line 1 column 95"},
           Case{R"({"material": "PVC", "thickness": 0.4, "width": 22, "allowance": 0, "segment": 2})",
                "missing field `clip`", "missing field `clip` at line 1 column 80"},
           Case{edge_ok + R"(, "sign": null})", "invalid type: null, expected a string",
                "invalid type: null, expected a string at line 1 column 108"},
           Case{R"({"material": "PVC", "thickness": "0.4"})", "invalid type: string \"0.4\", expected f64",
                "invalid type: string \"0.4\", expected f64 at line 1 column 38"},
           Case{R"({"segment": -1})", "invalid value: integer `-1`, expected usize",
                "invalid value: integer `-1`, expected usize at line 1 column 14"},
           Case{R"({"segment": 2.0})", "invalid type: floating point `2.0`, expected usize",
                "invalid type: floating point `2.0`, expected usize at line 1 column 15"},
           Case{R"({"clip": 0})", "invalid type: integer `0`, expected a boolean",
                "invalid type: integer `0`, expected a boolean at line 1 column 10"},
           Case{"5", "invalid type: integer `5`, expected struct Edge",
                "invalid type: integer `5`, expected struct Edge at line 1 column 1"},
           Case{R"("PVC")", "invalid type: string \"PVC\", expected struct Edge",
                "invalid type: string \"PVC\", expected struct Edge at line 1 column 5"},
       }) {
    for (Path p : all_paths) {
      // Chooses the text's own message where the case has one; the other paths compare with
      // `want`.
      const std::string want = p == Path::Text && !c.text_want.empty() ? c.text_want : c.want;
      EXPECT_EQ(outcome<Edge>(p, c.text), want) << path_name(p) << ": " << c.text;
    }
  }
}

// What happens to a repeated key depends on whether the source still has both occurrences when the
// record is read.
TEST(RecordReading, DuplicateKeysBySource) {
  const std::string twice = R"({"material": "A", "material" : "B", "thickness": 1, "width": 1, "allowance": 0, "clip": true, "segment": 0})";
  // A parsed value keeps the later occurrence; text and content taken from text refuse it.
  auto v = read_on<Edge>(Path::Value, twice);
  ASSERT_TRUE(v) << v.error();
  EXPECT_EQ(v->material, "B");
  EXPECT_EQ(outcome<Edge>(Path::ContentFromText, twice), "duplicate field `material`");
  // The second key ends in column 28 and the blank before its colon is column 29, so the error is
  // raised after that blank is skipped and before the colon is read.
  EXPECT_EQ(outcome<Edge>(Path::Text, twice), "duplicate field `material` at line 1 column 29");
  // Unknown keys are not tracked and may repeat.
  EXPECT_EQ(outcome<Order>(Path::Text, R"({"x": 1, "x": 2})"), "ok");
  // An unknown key's value must still be well-formed on text.
  EXPECT_EQ(outcome<Order>(Path::Text, R"({"x": [1,})"), "expected value at line 1 column 10");
}

// One input with two faults gives two messages. In the text `wall` precedes `at`, so content taken
// from it stumbles over the unknown name `up`; the sorted parsed value reaches `at` first and
// reports the string.
TEST(RecordReading, ErrorsFollowTheOrderOfTheSource) {
  // Parsed values meet keys sorted: `at` comes before `wall`.
  const std::string item = R"({"kind": "window", "wall": "up", "at": "x", "width": 1, "height": 1, "depth": 1})";
  EXPECT_EQ(outcome<Item>(Path::Value, item), "invalid type: string \"x\", expected f64");
  EXPECT_EQ(outcome<Item>(Path::ContentFromText, item),
            "unknown variant `up`, expected one of `back`, `left`, `right`, `front`");
  // All values present are fine here, so the walk reaches its end and only then finds that `kind`
  // never came.
  EXPECT_EQ(outcome<Item>(Path::Value, R"({"wall": "back", "at": 1, "width": 1, "height": 1, "depth": 1})"),
            "missing field `kind`");
  EXPECT_EQ(outcome<Order>(Path::Value, "{}"), "ok");
}

TEST(RecordReading, ArrayForm) {
  // All eight fields of Edge by position, without the closing bracket, so that a case can close
  // the list or add to it.
  const std::string edge8 = R"(["PVC", 0.4, 22, 0, false, 2, 1, "A")";
  for (const Case& c : {
           Case{R"(["PVC", 0.4, 22, 0, false, 2])", "ok"},
           Case{edge8 + "]", "ok"},
           Case{R"(["PVC", 0.4])", "invalid length 2, expected struct Edge with 8 elements",
                "invalid length 2, expected struct Edge with 8 elements at line 1 column 12"},
           Case{"[]", "invalid length 0, expected struct Edge with 8 elements",
                "invalid length 0, expected struct Edge with 8 elements at line 1 column 2"},
           Case{R"(["PVC", 0.4, 22, 0, "no"])", "invalid type: string \"no\", expected a boolean",
                "invalid type: string \"no\", expected a boolean at line 1 column 24"},
       }) {
    for (Path p : all_paths) {
      const std::string want = p == Path::Text && !c.text_want.empty() ? c.text_want : c.want;
      EXPECT_EQ(outcome<Edge>(p, c.text), want) << path_name(p) << ": " << c.text;
    }
  }
  const std::string surplus = edge8 + ", 9]";
  // The same ninth element is seen in three ways. The two trees know the total and report 9, each
  // in its own words; text stops at the element itself, the 9 in column 39.
  EXPECT_EQ(outcome<Edge>(Path::Value, surplus), "invalid length 9, expected fewer elements in array");
  EXPECT_EQ(outcome<Edge>(Path::Content, surplus), "invalid length 9, expected 8 elements in sequence");
  EXPECT_EQ(outcome<Edge>(Path::Text, surplus), "trailing characters at line 1 column 39");
  // After a comma an element is expected, so the bracket in column 38 is reported as a trailing
  // comma and not as a surplus element.
  EXPECT_EQ(outcome<Edge>(Path::Text, edge8 + ",]"), "trailing comma at line 1 column 38");
  // Defaults fill the tail; a required field further on still counts.
  auto def = read_on<Def>(Path::Value, R"(["confirmat", [], 50, 32, 2, 9])");
  ASSERT_TRUE(def) << def.error();
  EXPECT_EQ(def->max, 9u);
  // Two elements leave `offset` to `max` unfilled, and these are required. The message counts all
  // ten fields, although six would have been enough.
  EXPECT_EQ(outcome<Def>(Path::Value, R"(["confirmat", []])"), "invalid length 2, expected struct Def with 10 elements");
}

// Goes through the kinds of value one by one, mostly on a single source, because the wording of a
// length error depends on the source.
TEST(ValueReading, ShapesAndWholeNumbers) {
  struct ShapeCase {
    Path path;
    std::string text, want;
  };
  // Prefix and suffix of a hole whose other keys are valid, so the position placed between them is
  // the only possible fault.
  const std::string hole = R"({"pos": )";
  const std::string rest = R"(, "dir": [0, 0, 1], "diameter": 5, "depth": 10})";
  for (const ShapeCase& c : {
           ShapeCase{Path::Value, hole + "[1, 2]" + rest, "invalid length 2, expected an array of length 3"},
           ShapeCase{Path::Text, hole + "[1, 2]" + rest, "invalid length 2, expected an array of length 3 at line 1 column 14"},
           ShapeCase{Path::Value, hole + "[1, 2, 3, 4]" + rest, "invalid length 4, expected fewer elements in array"},
           ShapeCase{Path::Content, hole + "[1, 2, 3, 4]" + rest, "invalid length 4, expected 3 elements in sequence"},
           ShapeCase{Path::Text, hole + "[1, 2, 3, 4]" + rest, "trailing characters at line 1 column 19"},
           ShapeCase{Path::Value, hole + "[1, \"a\", 3, 4]" + rest, "invalid type: string \"a\", expected f64"},
           ShapeCase{Path::Value, hole + "7" + rest, "invalid type: integer `7`, expected an array of length 3"},
           ShapeCase{Path::Value, hole + "[1, 2, 3]" + rest, "ok"},
       }) {
    EXPECT_EQ(outcome<Hole>(c.path, c.text), c.want) << path_name(c.path) << ": " << c.text;
  }
  // The path holds two points and is given three. Buffered content counts them and refuses the
  // list, just as it does for a list of numbers that is too long.
  const std::string groove = R"({"name": "g", "path": [[0, 0], [1, 0], [2, 0]], "across": [0, 4], "z": [0, 8]})";
  EXPECT_EQ(outcome<Groove>(Path::Content, groove), "invalid length 3, expected 2 elements in sequence");
  EXPECT_EQ(outcome<Groove>(Path::Value, R"({"name": "g", "path": [[0, 0], [1]], "across": [0, 4], "z": [0, 8]})"),
            "invalid length 1, expected an array of length 2");

  // 2.0 fails on its type although it is whole, and 4294967296 on its value, being one more than a
  // u32 can hold. The next line but one takes the largest that fits.
  EXPECT_EQ(outcome<Panel>(Path::Value, R"({"id": 2.0})"), "invalid type: floating point `2.0`, expected u32");
  EXPECT_EQ(outcome<Panel>(Path::Value, R"({"id": 4294967296})"), "invalid value: integer `4294967296`, expected u32");
  EXPECT_EQ(outcome<Panel>(Path::Value, R"({"id": 4294967295})"), "ok");
  EXPECT_EQ(outcome<Panel>(Path::Value, R"({"id": 2, "edges": {}})"), "invalid type: map, expected a sequence");
  EXPECT_EQ(outcome<Panel>(Path::Value, R"({"id": 2, "edges": null})"), "invalid type: null, expected a sequence");
  EXPECT_EQ(outcome<Panel>(Path::Value, R"({"id": 2, "edges": [5]})"), "invalid type: integer `5`, expected struct Edge");
  EXPECT_EQ(outcome<Panel>(Path::Value, R"({"id": 2, "edges": [)" + edge_ok + R"(}, {"thickness": 1}, 7]})"),
            "missing field `material`");
  // An empty object is not an empty value for the parsed tree, but the buffered content on the
  // next line accepts it.
  EXPECT_EQ(outcome<Panel>(Path::Value, R"({"id": 1, "kind": {"door": {}}})"), "invalid type: map, expected unit");
  EXPECT_EQ(outcome<Panel>(Path::Content, R"({"id": 1, "kind": {"door": {}}})"), "ok");
  EXPECT_EQ(outcome<Panel>(Path::Content, R"({"id": 1, "kind": {"door": null, "back": null}})"),
            "invalid value: map, expected map with a single key");

  // The other required keys are given, so the two characters in `panel` are the only fault.
  const std::string hd = R"({"panel": "ab", "at": [0, 0, 0], "dir": [1, 0, 0], "diameter": 5, "depth": 10})";
  EXPECT_EQ(outcome<HoleDef>(Path::Value, hd), "invalid value: string \"ab\", expected a character");
  EXPECT_EQ(outcome<HoleDef>(Path::Value, R"({"panel": 1})"), "invalid type: integer `1`, expected a character");
  // Ends where the value of `items` begins; each case supplies that value and the closing brace.
  // The required keys are complete, so that the first line can succeed.
  const std::string items = R"({"name": "c", "holes": [], "offset": 1, "step": 1, "min": 1, "max": 2, "items": )";
  EXPECT_EQ(outcome<Def>(Path::Value, items + R"([["Dowel", 2]]})"), "ok");
  EXPECT_EQ(outcome<Def>(Path::Value, items + R"([["Dowel"]]})"), "invalid length 1, expected a tuple of size 2");
  EXPECT_EQ(outcome<Def>(Path::Value, items + R"([[3, 2]]})"), "invalid type: integer `3`, expected a string");
  EXPECT_EQ(outcome<Def>(Path::Value, items + R"([["a", 1, 2]]})"), "invalid length 3, expected fewer elements in array");
  EXPECT_EQ(outcome<Order>(Path::Value, R"({"discount_percent": null})"), "ok");
}

// Every record written in every form reads back equal from every source.
template <class R>
void expect_round_trip(const R& r) {
  // On a failure the message carries the record in the pretty layout, which shows at once which
  // key was left out or changed.
  auto st = check_round_trip(r);
  EXPECT_TRUE(st) << st.error() << "\n" << pretty_text(r);
}

// The values are chosen for what could be lost: a quote, a tab and Cyrillic letters in texts, 1e-7
// and 1e16 for the exponent form, and a negative number. The default records matter as much as the
// filled ones, as there the skipped keys have to come back as the same defaults.
TEST(RoundTrip, EveryFormBackFromEverySource) {
  expect_round_trip(Edge{});
  expect_round_trip(Edge{"PVC \"2\"\tмм", 0.4, 22, 1e-7, true, 3, -0.5, "Ш"});
  expect_round_trip(Groove{"back", {{{0, 0}, {600, 0}}}, {0, 4}, {0, 8}});
  expect_round_trip(Hole{{1, 2, 3}, {0, 0, -1}, 5, 1e16});
  expect_round_trip(WorldHole{{1.5, 2, 3}, {1, 0, 0}, 8, 30});
  expect_round_trip(FreeFacing{"Oak", Face::Front, Texture::Vertical});
  expect_round_trip(FreeFacing{});
  HoleDef hd{U'б', {1, 2, 3}, {0, 0.5, 0}, {}, {0, 1, 0}, 8, 30, 0.5, true};
  expect_round_trip(hd);
  expect_round_trip(Def{"confirmat", {hd, HoleDef{}}, 50, 32, 2, 9, {{"Dowel 8x30", 2}}, 32, {1, 0}, 0.25});
  expect_round_trip(Def{});
  expect_round_trip(Item{ItemKind::Radiator, "r", Side::Front, 100, 800, 500, 100, 80, 20});
  expect_round_trip(Order{"17", "Ivanov", 5, 2.5});
  expect_round_trip(Order{});
  expect_round_trip(Guide{2, 1200});
  expect_round_trip(Panel{7, {Edge{}, Edge{"PVC", 2, 22, 0, false, 1, 0, ""}}, {Hole{}}, {Groove{}}, {FreeFacing{}}, Kind::Drawer});
}

// Shows that check_round_trip does notice a loss. The value true is skipped, the text is `{}`, and
// it reads back as false; the error names the first form in which the difference was seen. The
// value false is written and so passes.
TEST(RoundTrip, CatchesASkipRuleThatLosesData) {
  EXPECT_TRUE(check_round_trip(LostFlag{false}));
  auto st = check_round_trip(LostFlag{true});
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error(), "pretty text from text: read back differs");
}

TEST(RoundTrip, RandomFiniteNumbersSurviveEveryForm) {
  // A fixed start makes the numbers the same on each run, so a failure can be repeated. It must
  // not be zero, because shifting and xoring zero yields zero for ever.
  std::uint64_t seed = 88172645463325252ull;
  auto bits = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  // Uses all 64 bits as a double, which reaches tiny, huge and subnormal numbers that a uniform
  // range would hardly produce. NaN and the infinities are drawn again: NaN is written as null and
  // is unequal even to itself.
  auto finite = [&] {
    for (;;) {
      const std::uint64_t b = bits();
      double d;
      std::memcpy(&d, &b, sizeof d);
      if (std::isfinite(d)) return d;
    }
  };
  for (int i = 0; i < 300; ++i) {
    // Elements of a braced list are evaluated from left to right, so the sequence of draws is
    // fixed. Adding a call in the middle changes all the numbers after it.
    HoleDef hd{U'b', {finite(), finite(), finite()}, {}, {finite(), 0, 1}, {}, finite(), finite(), finite(), i % 2 == 0};
    // The counts use the full 64 bits, including values above 2 to the power of 53, which would be
    // changed if they passed through a double.
    Def d{"d", {hd}, finite(), finite(), bits(), bits() >> 32, {{"x", bits()}}, finite(), {bits(), 0}, finite()};
    // -0.0 comes back as a left-out key, so as +0.0: compare what the reader can know.
    for (double* x : {&d.grid, &d.price})
      if (*x == 0) *x = 0;
    expect_round_trip(d);
    // One faulty record is enough to see the cause, so the loop stops instead of repeating the
    // failure up to 300 times.
    if (HasFailure()) return;
  }
}

TEST(RecordWriting, SkipRulesAndLayout) {
  // Skipped keys: overhang and sign when 0 / empty; written: NaN as null.
  Edge e{"PVC", 0.4, 22, 0, false, 2, -0.0, ""};
  // The overhang is -0.0, which compares equal to 0, so the key is left out. Whole numbers in
  // floating fields keep their `.0`, whereas the count `segment` is a plain 2.
  EXPECT_EQ(compact_text(e), R"({"material":"PVC","thickness":0.4,"width":22.0,"allowance":0.0,"clip":false,"segment":2})");
  e.overhang = std::nan("");
  // NaN is not equal to 0, so the skip rule does not apply and the key is present with null as its
  // value.
  EXPECT_EQ(compact_text(e).find(R"("overhang":null)") != std::string::npos, true);
  Def d{"c", {}, 1, 1, 1, 1, {}, 0, {0, 0}, 0};
  EXPECT_EQ(compact_text(d), R"({"name":"c","holes":[],"offset":1.0,"step":1.0,"min":1,"max":1})");
  d.rows = {0, 2};
  // One count other than 0 brings back the whole pair, the zero included, since a pair must have
  // both elements to be read.
  EXPECT_EQ(compact_text(d), R"({"name":"c","holes":[],"offset":1.0,"step":1.0,"min":1,"max":1,"rows":[0,2]})");
  EXPECT_EQ(compact_text(FreeFacing{"Oak", Face::Back, Texture::Default}), R"({"material":"Oak","face":"back"})");
  EXPECT_EQ(compact_text(Order{}), "{}");
  EXPECT_EQ(pretty_text(Order{}), "{}");
  // The value form sorts keys; the text forms keep declaration order.
  EXPECT_EQ(to_compact(to_json(Guide{1, 5})), R"({"at":5.0,"axis":"y"})");
  EXPECT_EQ(compact_text(Guide{1, 5}), R"({"axis":"y","at":5.0})");
  // The codec's own message comes through unchanged on a parsed value, with no "invalid type" or
  // "invalid value" before it.
  EXPECT_EQ(outcome<Guide>(Path::Value, R"({"axis": "w", "at": 1})"), "axis must be x, y or z, not “w”");
  // Pins the pretty layout: two blanks per level, a record in a list starting on its own line, and
  // an empty list kept as `[]` on one line. `facings` is absent because of its skip rule.
  EXPECT_EQ(pretty_text(Panel{3, {Edge{"PVC", 1, 2, 0, true, 0, 0, ""}}, {}, {}, {}, Kind::Back}),
            "{\n"
            "  \"id\": 3,\n"
            "  \"edges\": [\n"
            "    {\n"
            "      \"material\": \"PVC\",\n"
            "      \"thickness\": 1.0,\n"
            "      \"width\": 2.0,\n"
            "      \"allowance\": 0.0,\n"
            "      \"clip\": true,\n"
            "      \"segment\": 0\n"
            "    }\n"
            "  ],\n"
            "  \"holes\": [],\n"
            "  \"grooves\": [],\n"
            "  \"kind\": \"back\"\n"
            "}");
}

TEST(RecordReading, TextListsAndPositionsAcrossLines) {
  std::vector<Edge> edges{Edge{"PVC", 1, 2, 0, true, 0, 0, ""}};
  std::string text = pretty_text(edges);
  auto back = from_text<std::vector<Edge>>(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, edges);
  // A comma after the last element; a key given twice on the fourth line.
  EXPECT_EQ(outcome<std::vector<Edge>>(Path::Text, "[\n  " + compact_text(edges[0]) + ",\n]"),
            "trailing comma at line 3 column 1");
  text.insert(text.find("\"thickness\""), "\"material\": \"again\",\n    ");
  EXPECT_EQ(outcome<std::vector<Edge>>(Path::Text, text), "duplicate field `material` at line 4 column 14");
  // The two blanks are consumed and the brace is only looked at, hence column 2.
  EXPECT_EQ(outcome<std::vector<Edge>>(Path::Text, "  {}"), "invalid type: map, expected a sequence at line 1 column 2");
  EXPECT_EQ(outcome<std::vector<Edge>>(Path::Text, "[{}]"), "missing field `material` at line 1 column 3");
}

TEST(RecordReading, NestingLimitOnText) {
  // 127 nested lists read; the 128th level is refused wherever reading meets it.
  EXPECT_TRUE(from_text<Value>(std::string(127, '[') + std::string(127, ']')));
  // The outer object is a level too, so the same 127 lists now reach level 128. They stand under a
  // key that Panel does not know, which shows that skipping a value counts the depth as well.
  const std::string deep = R"({"id": 1, "comment": )" + std::string(127, '[') + std::string(127, ']') + "}";
  // rfind from position 0 that returns 0 means "starts with", so the exact column is left open.
  EXPECT_EQ(outcome<Panel>(Path::Text, deep).rfind("recursion limit exceeded at line 1 column", 0), 0u);
}

}  // namespace
}  // namespace test_records
}  // namespace json
}  // namespace velk
