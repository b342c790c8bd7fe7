// The rules every record reader shares, on records shaped like the project's: form dispatch, the
// object walk, value kinds and their messages, one-key enumeration objects, fixed arrays, pairs,
// lists, segment bodies. Each table runs on every source that the case holds for.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/io/enum_names.h"
#include "core/json/json.h"
#include "core/json/testing/read_paths.h"

namespace velk::json {
namespace rules {

// The enumerators stand in the order of the name list bound to them below, because a name is
// matched to its position in that list. A message such as "expected `back` or `front`" follows the
// same order. Reordering one side alone would make a name read as another value.
enum class Face { Back, Front };
enum class Texture { Default, Horizontal, Vertical };
enum class End { Left, Right };
enum class ItemKind { Window, Door, Opening, Pipe, Radiator, Column, Box };
enum class Lift { Gas, BlumHkS };
enum class Mount { Overlay, Half, Inset };
enum class Runners { Ball, BlumTandem550h, HettichAtira };
enum class WallSide { Back, Left, Right };  // the kitchen wall's names, without Right's number

using P2 = std::array<double, 2>;
using P3 = std::array<double, 3>;

// Reading by position depends on the order in the record table further down, not on this
// declaration, though the two agree here. Aggregate values in the tests, on the other hand, follow
// the declaration, so both orders have to move together.
struct Frame {
  P3 origin{}, x{}, y{}, z{};
  bool operator==(const Frame&) const = default;
};

// A record with a required id and two numbers that default.
struct Box {
  // The zero here is not what a reader falls back to: the key is required, so a text without `id`
  // fails. The two numbers below do keep their zeros when their keys are absent.
  std::uint32_t id = 0;
  double width = 0, depth = 0;
  bool operator==(const Box&) const = default;
};

// A record without required keys, holding one of each value kind.
struct Kinds {
  // Several initialisers differ from zero, so comparing a record read from `{}` with `Kinds{}`
  // tells a default that was kept from a number that was merely zeroed.
  double number = 1.5;
  // The integer's width decides the type named in messages: the 32-bit field reports u32, the
  // 64-bit one below reports usize.
  std::uint32_t id = 3;
  std::uint64_t count = 4;
  std::string text = "t";
  bool flag = true;
  char32_t letter = U'a';
  P2 pair{};
  P3 point{};
  std::array<double, 4> gaps{};
  // Two numbers like `pair` above, but a std::pair has its own wording: one element too few gives
  // "expected a tuple of size 2", where the std::array gives "expected an array of length 2".
  std::pair<double, double> sheet{};
  std::array<std::uint64_t, 2> rows{};
  std::vector<double> numbers;
  std::vector<std::uint32_t> ids;
  std::vector<std::pair<std::string, std::uint64_t>> items;
  std::vector<std::pair<WallSide, std::vector<std::uint32_t>>> walls;
  // Null and the empty list stay apart: `null` or an absent key gives no value, `[]` gives a
  // present list without elements. A plain vector such as `numbers` refuses null instead.
  std::optional<std::vector<double>> positions;
  std::map<std::string, double> hardware;
  // Takes whatever JSON stands there, null included, and keeps it as a tree, so no kind of value
  // is refused for this key.
  Value raw;
  Face face = Face::Back;
  End side = End::Left;
  ItemKind kind = ItemKind::Window;
  Lift lift = Lift::Gas;
  Mount mount = Mount::Overlay;
  Texture texture = Texture::Default;
  bool operator==(const Kinds&) const = default;
};

struct Edge {
  std::string material;
  double thickness = 0;
  bool operator==(const Edge&) const = default;
};

struct Oven {
  double niche = 0, vent = 0;
  bool operator==(const Oven&) const = default;
};

// The array form's optional and refused nulls: an oven may be null, the runners may not.
struct Cabinet {
  std::uint32_t id = 0;
  std::optional<Oven> oven;
  Runners runners = Runners::Ball;
  bool operator==(const Cabinet&) const = default;
};

struct Line {
  P2 a{}, b{};
  bool operator==(const Line&) const = default;
};
struct Arc {
  P2 a{}, b{}, c{};
  bool ccw = false;
  bool operator==(const Arc&) const = default;
};
struct Circle {
  P2 c{};
  double r = 0;
  bool operator==(const Circle&) const = default;
};
using Seg = std::variant<Line, Arc, Circle>;

struct Panel {
  std::vector<Edge> edges;
  std::vector<Seg> segs;
  std::vector<Frame> frames;
  bool operator==(const Panel&) const = default;
};

}  // namespace rules
}  // namespace velk::json

// These lines stand outside the namespaces and so spell each type in full, while the tables that
// follow are inside velk::json and can say rules::.
VELK_JSON_EXTERN_RECORD(velk::json::rules::Frame);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Box);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Kinds);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Edge);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Oven);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Cabinet);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Line);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Arc);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Circle);
VELK_JSON_EXTERN_RECORD(velk::json::rules::Panel);

namespace velk::json {

// Each binding ties an enumeration to its JSON names by position. For example, `blum-hk-s` is at
// index 1 of names::lift and Lift::BlumHkS has the value 1. A new enumerator needs its name at the
// matching place in the list.
template <> struct EnumNames<rules::Face> { static constexpr auto names = names::face; };
template <> struct EnumNames<rules::Texture> { static constexpr auto names = names::texture; };
template <> struct EnumNames<rules::End> { static constexpr auto names = names::end; };
template <> struct EnumNames<rules::ItemKind> { static constexpr auto names = names::item_kind; };
template <> struct EnumNames<rules::Lift> { static constexpr auto names = names::lift; };
template <> struct EnumNames<rules::Mount> { static constexpr auto names = names::mount; };
template <> struct EnumNames<rules::Runners> { static constexpr auto names = names::runners; };
template <> struct EnumNames<rules::WallSide> { static constexpr auto names = names::wall; };

// The order of the fields is also the array form: in `[[0,0,0], [1,0,0], [0,1,0], [0,0,1]]` the
// third list lands in `y`. Req::Both makes a field needed in either form, so `{}` fails with a
// missing field and `[]` with an invalid length.
VELK_JSON_RECORD(rules::Frame, "Frame",
    field<&rules::Frame::origin>("origin", Req::Both), field<&rules::Frame::x>("x", Req::Both),
    field<&rules::Frame::y>("y", Req::Both), field<&rules::Frame::z>("z", Req::Both));

VELK_JSON_RECORD(rules::Box, "Box",
    field<&rules::Box::id>("id", Req::Both), field<&rules::Box::width>("width"),
    field<&rules::Box::depth>("depth"));

// No field is marked as required, so a test can give a single key and leave the others at their
// defaults. That is what lets the `kinds` helper below build texts with just one key.
VELK_JSON_RECORD(rules::Kinds, "Kinds",
    field<&rules::Kinds::number>("number"),       field<&rules::Kinds::id>("id"),
    field<&rules::Kinds::count>("count"),         field<&rules::Kinds::text>("text"),
    field<&rules::Kinds::flag>("flag"),           field<&rules::Kinds::letter>("letter"),
    field<&rules::Kinds::pair>("pair"),           field<&rules::Kinds::point>("point"),
    field<&rules::Kinds::gaps>("gaps"),           field<&rules::Kinds::sheet>("sheet"),
    field<&rules::Kinds::rows>("rows"),           field<&rules::Kinds::numbers>("numbers"),
    field<&rules::Kinds::ids>("ids"),             field<&rules::Kinds::items>("items"),
    field<&rules::Kinds::walls>("walls"),         field<&rules::Kinds::positions>("positions"),
    field<&rules::Kinds::hardware>("hardware"),   field<&rules::Kinds::raw>("raw"),
    field<&rules::Kinds::face>("face"),           field<&rules::Kinds::side>("side"),
    field<&rules::Kinds::kind>("kind"),           field<&rules::Kinds::lift>("lift"),
    field<&rules::Kinds::mount>("mount"),         field<&rules::Kinds::texture>("texture"));

VELK_JSON_RECORD(rules::Edge, "Edge",
    field<&rules::Edge::material>("material", Req::Both), field<&rules::Edge::thickness>("thickness", Req::Both));

VELK_JSON_RECORD(rules::Oven, "Oven",
    field<&rules::Oven::niche>("niche"), field<&rules::Oven::vent>("vent"));

// Positions are id, oven, runners. Just the first is required, so `[7]` is already a full cabinet,
// and a field added before the end would shift the meaning of the arrays in the tests.
VELK_JSON_RECORD(rules::Cabinet, "Cabinet",
    field<&rules::Cabinet::id>("id", Req::Both), field<&rules::Cabinet::oven>("oven"),
    field<&rules::Cabinet::runners>("runners"));

VELK_JSON_RECORD(rules::Line, "Line",
    field<&rules::Line::a>("a", Req::Both), field<&rules::Line::b>("b", Req::Both));
// FieldIdentifierMatchesWholeKeysOnly pins these positions: a, b, c and ccw are 0 to 3, and 4, the
// number of fields, stands for an unknown key. Adding or moving a field changes the numbers
// expected there.
VELK_JSON_RECORD(rules::Arc, "Arc",
    field<&rules::Arc::a>("a", Req::Both), field<&rules::Arc::b>("b", Req::Both),
    field<&rules::Arc::c>("c", Req::Both), field<&rules::Arc::ccw>("ccw", Req::Both));
VELK_JSON_RECORD(rules::Circle, "Circle",
    field<&rules::Circle::c>("c", Req::Both), field<&rules::Circle::r>("r", Req::Both));

// A segment: a one-key object whose value is the variant's record (buffered content also takes
// the fields by position).
template <>
struct Codec<rules::Seg> {
  // The order has to be that of the variant's alternatives, since `write` indexes this array with
  // `s.index()` and `read` switches on the position that a name was found at.
  static constexpr std::array<std::string_view, 3> names{"Line", "Arc", "Circle"};
  // The held alternative chooses the key and its record becomes the value, so a Circle comes out
  // as an object whose one key is `Circle` and whose value holds `c` and `r`.
  static void write(Out& out, const rules::Seg& s) {
    out.begin_object();
    out.key(names[s.index()]);
    // The visit hands over the concrete type, so write_record works from the table of Line, Arc or
    // Circle rather than from one for the variant.
    std::visit([&](const auto& body) { write_record(out, body); }, s);
    out.end_object();
  }
  // Reads one alternative's record. `R` is fixed by the caller from the matched name, and the
  // fields go into a local first, so a failure halfway returns without having touched `s`.
  template <class R>
  static Status body(Source& src, rules::Seg& s) {
    R r{};
    // Object is right for the sources that go through begin_map below; just the buffered content
    // branch can replace it with another shape.
    Shape shape = Shape::Object;
    // Buffered content may hold the body as a list, as in `[[0, 0], [100, 0]]` for a Line, so
    // begin_record reports which shape it found. The other sources go through begin_map, which
    // refuses a list with "invalid type: sequence, expected struct variant".
    if (src.kind() == SourceKind::Content) shape = VELK_TRY(src.begin_record("struct variant"));
    else VELK_TRY(src.begin_map("struct variant"));
    VELK_TRY(read_record_contents(src, r, shape));
    // Assigning the whole record switches the variant to the alternative `R`. This comes last so
    // that the switch happens only once the fields have been read.
    s = std::move(r);
    return {};
  }
  // The name is matched before the body is looked at, so `{"line": null}` reports the unknown name
  // and not the null. Next comes the body, then end_variant closes what begin_variant opened,
  // which is why the cases break out of the switch rather than return.
  static Status read(Source& src, rules::Seg& s) {
    const Variant v = VELK_TRY(src.begin_variant(names));
    // A bare string such as `"Line"` is a known name without a body. It has to be refused here,
    // since the readers below would expect a value to follow.
    if (!v.has_body) return fail(src.error(invalid_type("unit variant", "struct variant")));
    switch (v.index) {
      case 0: VELK_TRY(body<rules::Line>(src, s)); break;
      case 1: VELK_TRY(body<rules::Arc>(src, s)); break;
      // Stands for index 2, Circle, as `names` has three entries. A fourth alternative needs a
      // case of its own, or it would be read as a Circle.
      default: VELK_TRY(body<rules::Circle>(src, s)); break;
    }
    return src.end_variant();
  }
};

// The three lists may all be absent, so a test can give just `edges`, `segs` or `frames`. Their
// order here is also the order in which they are written.
VELK_JSON_RECORD(rules::Panel, "FreePanel",
    field<&rules::Panel::edges>("edges"), field<&rules::Panel::segs>("segs"),
    field<&rules::Panel::frames>("frames"));

namespace rules {
namespace {

// The tree sources both as borrowed trees and as trees handed over (texts moved out).
using test_paths::Path;
using test_paths::path_name;
using test_paths::read_on;
// `run` loops over these five. Cases that hold for only some of them are filtered by `holds`, so
// adding a path here makes the existing tables run on it without further changes.
constexpr std::array<Path, 5> every_path{Path::Value, Path::MovedValue, Path::ContentFromText, Path::MovedContent,
                                         Path::Text};

// The error without a closing " at line N column M".
std::string without_text_position(const std::string& error) {
  // An empty text does not count as a number, so a message that ends in " column " without digits
  // keeps its tail.
  const auto digits = [](std::string_view t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // The search runs from the end because a message can quote text from the input, and the same
  // words could occur inside that quotation.
  const std::size_t at = error.rfind(" at line ");
  if (at == std::string::npos) return error;
  const std::string_view place = std::string_view(error).substr(at + 9);
  const std::size_t column = place.find(" column ");
  // Both parts must be digits to the very end. Anything else means the words belong to the message
  // itself, which is then returned whole.
  if (column == std::string_view::npos || !digits(place.substr(0, column)) || !digits(place.substr(column + 8)))
    return error;
  return error.substr(0, at);
}

// The outcome without the text source's position, so one expected text serves every source.
template <class T>
std::string outcome(Path p, const std::string& text) {
  // Success is folded into the text "ok", so one table of strings can hold accepted and refused
  // inputs side by side.
  auto r = read_on<T>(p, text);
  if (r) return "ok";
  return without_text_position(r.error());
}

// Which sources a case holds for: parsed values and buffered content give the same texts for
// most cases; JSON text differs where it reads syntax itself (duplicates, surplus elements).
enum On : unsigned { OnValue = 1, OnContent = 2, OnText = 4, OnTrees = OnValue | OnContent, OnAll = 7 };
// The moved and the borrowed tree of a source share a bit, so a case cannot tell them apart and
// both have to give the same text. With OnTrees, which is 3, MovedContent gives 3 & 2 and holds,
// while Text gives 3 & 4, which is 0, and is skipped.
bool holds(unsigned on, Path p) {
  switch (p) {
    case Path::Value:
    case Path::MovedValue: return on & OnValue;
    case Path::Content:
    case Path::ContentFromText:
    case Path::MovedContent: return on & OnContent;
    case Path::Text: return on & OnText;
  }
  // Every named path returns inside the switch. This line serves a value outside the enumeration
  // and gives the function a result on that way out.
  return false;
}

// `want` is "ok" or the message without its text position. A row that leaves out `on` is checked
// on every path, so a narrower set marks a place where the sources differ.
struct Case {
  std::string text;
  std::string want;
  unsigned on = OnAll;
};

// A mismatch is recorded and the loops go on, so one run shows all failing combinations, each with
// its path and input text.
template <class T>
void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    for (Path p : every_path) {
      if (!holds(c.on, p)) continue;
      EXPECT_EQ(outcome<T>(p, c.text), c.want) << path_name(p) << ": " << c.text;
    }
  }
}

// For inputs that must be accepted. A failure is recorded and a default `T` returned so that the
// caller can go on. An ASSERT would not compile here, because it returns without a value.
template <class T>
T read_ok(Path p, const std::string& text) {
  auto r = read_on<T>(p, text);
  EXPECT_TRUE(r) << path_name(p) << ": " << text << ": " << r.error();
  return r ? *r : T{};
}

// Pastes `json` in as it stands, so a string has to bring its own quotes: `kinds("id", "-1")`
// gives `{"id": -1}`, while a text needs `"\"7\""`.
std::string kinds(const std::string& key, const std::string& json) { return "{\"" + key + "\": " + json + "}"; }

TEST(FormDispatch, ObjectOrArrayElseTheRecordsName) {
  // The inner lists stand in the order of Frame's table: origin, x, y, z.
  const std::string frame_array = "[[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]";
  run<Frame>({
      {"null", "invalid type: null, expected struct Frame"},
      {"true", "invalid type: boolean `true`, expected struct Frame"},
      {"5", "invalid type: integer `5`, expected struct Frame"},
      {"\"x\"", "invalid type: string \"x\", expected struct Frame"},
      {"2.0", "invalid type: floating point `2.0`, expected struct Frame"},
      {frame_array, "ok"},
      {R"({"origin": [0, 0, 0], "x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]})", "ok"},
      {"{}", "missing field `origin`"},
      {"[]", "invalid length 0, expected struct Frame with 4 elements"},
  });
  // Looks at the third position, so that a reader which accepts the array but fills the fields in
  // another order is caught.
  EXPECT_EQ(read_ok<Frame>(Path::Value, frame_array).y, (P3{0, 1, 0}));
  // Without required keys an empty object is every default.
  for (Path p : every_path) EXPECT_EQ(read_ok<Kinds>(p, "{}"), Kinds{});
}

// Writes the records once and reads the result on every path. Kinds goes through the pretty layout
// and Panel through the compact one, so both writers are met. The defaulted comparison takes in
// each member, including those that kept their default.
TEST(FormDispatch, EverySourceReadsTheSameRecord) {
  Kinds k;
  k.text = "Chipboard \u201cwhite\u201d";
  // This letter takes two bytes in UTF-8 but is one character, so a reader that counted bytes
  // would refuse it.
  k.letter = U'\u0416';
  k.items = {{"Dowel 8x30", 2}};
  k.walls = {{WallSide::Right, {1, 2}}};
  k.positions = std::vector<double>{32, 64};
  k.hardware = {{"hinge", 4.5}};
  // The parse result is dereferenced unchecked, so this literal has to be well-formed JSON.
  k.raw = *parse(R"({"profile": "P-1", "size": [40, 60]})");
  k.mount = Mount::Inset;
  // Mixes two kinds of segment in one list and leaves `frames` empty, which makes the variant's
  // codec run with different alternatives in a row.
  const Panel panel{{Edge{"PVC 2", 2}}, {Arc{{0, 0}, {1, 0}, {0, 1}, true}, Circle{{5, 5}, 2}}, {}};
  for (Path p : every_path) {
    EXPECT_EQ(read_ok<Kinds>(p, pretty_text(k)), k) << path_name(p);
    EXPECT_EQ(read_ok<Panel>(p, compact_text(panel)), panel) << path_name(p);
  }
}

TEST(ObjectWalk, KeysInByteOrderThenMissingFields) {
  run<Box>({
      // `depth` sorts before `width`, whatever the order of the text.
      {R"({"id": 1, "depth": "a", "width": true})", "invalid type: string \"a\", expected f64", OnValue},
      {R"({"id": 1, "width": true, "depth": "a"})", "invalid type: string \"a\", expected f64", OnValue},
      // A refused value wins over a missing key, since missing keys are looked for at the end.
      {R"({"width": "a"})", "invalid type: string \"a\", expected f64"},
      {R"({"width": 1})", "missing field `id`"},
      // Byte for byte, case-sensitive; unknown keys are skipped whatever they hold.
      {R"({"Id": 1, "id ": 2, "i": 3, "ids": 4})", "missing field `id`"},
      {R"({"id": 1, "Width": "x", "widths": null, "width ": [], "type": {"a": 1}})", "ok"},
      {R"({"id": null})", "invalid type: null, expected u32"},
  });
  // The text and the content taken from it meet the keys as written.
  EXPECT_EQ(outcome<Box>(Path::Text, R"({"id": 1, "width": true, "depth": "a"})"),
            "invalid type: boolean `true`, expected f64");
  // A key given twice in a parsed value counts once, with its later value.
  EXPECT_EQ(read_ok<Box>(Path::Value, R"({"id": 1, "width": 5, "width": 7})").width, 7.0);
  // Text is read key by key, so the second `width` is met while the first is already set, and it
  // is refused instead of replacing it.
  EXPECT_EQ(outcome<Box>(Path::Text, R"({"id": 1, "width": 5, "width": 7})"), "duplicate field `width`");
  // `Width` is an unknown key here, so its 9 is dropped and `width` stays at 0.
  EXPECT_EQ(read_ok<Box>(Path::Value, R"({"id": 2, "Width": 9})"), (Box{2, 0, 0}));
}

TEST(ObjectWalk, FieldIdentifierMatchesWholeKeysOnly) {
  using I = SchemaInfo<Arc>;
  // `want` is the field's position in Arc's table, or 4 when the key is unknown. `cc` is a prefix
  // of `ccw` and `ccw ` has a blank too many, so comparing only the beginning of a key would fail
  // here.
  struct KeyCase { std::string_view key; int want; };
  for (const KeyCase& c : {KeyCase{"a", 0}, KeyCase{"b", 1}, KeyCase{"c", 2}, KeyCase{"ccw", 3}, KeyCase{"cc", 4},
                           KeyCase{"d", 4}, KeyCase{"A", 4}, KeyCase{"ccw ", 4}, KeyCase{"", 4}})
    EXPECT_EQ(I::field_index(c.key), c.want) << c.key;
  EXPECT_EQ(SchemaInfo<Box>::field_index("width"), 1);
  // The two lookups mark an unknown key differently: field_index gives the number of fields, 3 for
  // Box, while match on the next line gives -1.
  EXPECT_EQ(SchemaInfo<Box>::field_index("Width"), 3);
  EXPECT_EQ(SchemaInfo<Box>::match("Width"), -1);
  // Enumeration names are compared byte for byte too: the hyphens of `blum-hk-s` count, and the
  // spelling with underscores finds nothing.
  EXPECT_EQ(match_variant("blum-hk-s", names::lift), std::optional<std::size_t>{1});
  EXPECT_EQ(match_variant("blum_hk_s", names::lift), std::nullopt);
}

// An integer of the wrong range is an "invalid value", and a number read as floating point is an
// "invalid type" even when it is whole, as with `2.0` or `1e16`. For u32 the edge is 4294967295.
// Integers outside the 64-bit ranges turn into floating point, so 18446744073709551616 fails on
// its type, not its range.
TEST(ValueKinds, NumbersAndTheirMessages) {
  run<Kinds>({
      {kinds("number", "7"), "ok"},
      {kinds("number", "\"7\""), "invalid type: string \"7\", expected f64"},
      {kinds("number", "null"), "invalid type: null, expected f64"},
      {kinds("id", "2.0"), "invalid type: floating point `2.0`, expected u32"},
      {kinds("id", "-1"), "invalid value: integer `-1`, expected u32"},
      {kinds("id", "4294967296"), "invalid value: integer `4294967296`, expected u32"},
      {kinds("id", "4294967295"), "ok"},
      {kinds("id", "1e16"), "invalid type: floating point `1e+16`, expected u32"},
      {kinds("id", "1.5e-7"), "invalid type: floating point `1.5e-7`, expected u32"},
      {kinds("id", "-0"), "invalid type: floating point `-0.0`, expected u32"},
      {kinds("id", "0.00001"), "invalid type: floating point `0.00001`, expected u32"},
      {kinds("id", "1000000000000000.0"), "invalid type: floating point `1000000000000000.0`, expected u32"},
      {kinds("id", "true"), "invalid type: boolean `true`, expected u32"},
      {kinds("count", "-3"), "invalid value: integer `-3`, expected usize"},
      {kinds("count", "1e3"), "invalid type: floating point `1000.0`, expected usize"},
      {kinds("count", "18446744073709551615"), "ok"},
      {kinds("count", "18446744073709551616"), "invalid type: floating point `1.8446744073709552e+19`, expected usize"},
      {kinds("count", "-9223372036854775808"), "invalid value: integer `-9223372036854775808`, expected usize"},
      {kinds("count", "-9223372036854775809"), "invalid type: floating point `-9.223372036854776e+18`, expected usize"},
  });
  // A floating field takes integers as well. The largest unsigned 64-bit number has no exact
  // double, so the reader and the literal both round it to 2 to the power of 64.
  struct NumberCase { std::string json; double want; };
  for (const NumberCase& c : {NumberCase{"7", 7.0}, NumberCase{"-2", -2.0}, NumberCase{"2e0", 2.0},
                              NumberCase{"18446744073709551615", 18446744073709551615.0}})
    for (Path p : every_path) EXPECT_EQ(read_ok<Kinds>(p, kinds("number", c.json)).number, c.want) << c.json;
}

TEST(ValueKinds, TextsFlagsCharactersAndRawValues) {
  run<Kinds>({
      {kinds("text", "5"), "invalid type: integer `5`, expected a string"},
      {kinds("text", "\" a \""), "ok"},
      {kinds("flag", "0"), "invalid type: integer `0`, expected a boolean"},
      {kinds("flag", "1"), "invalid type: integer `1`, expected a boolean"},
      {kinds("flag", "\"true\""), "invalid type: string \"true\", expected a boolean"},
      {kinds("letter", "\"ab\""), "invalid value: string \"ab\", expected a character"},
      {kinds("letter", "\"\""), "invalid value: string \"\", expected a character"},
      {kinds("letter", "\"\\u00e9\""), "ok"},
      {kinds("letter", "7"), "invalid type: integer `7`, expected a character"},
      {kinds("text", R"("q\"b\\s\t\r\n\u0000\u001b")"), "ok"},
      {kinds("number", R"("q\"b\\s\t\r\n\u0000\u001b")"),
       R"(invalid type: string "q\"b\\s\t\r\n\0\u{1b}", expected f64)"},
      {kinds("number", R"("\u007f\u0085 \u00e9\u201c")"),
       "invalid type: string \"\\u{7f}\\u{85} \u00e9\u201c\", expected f64"},
      {kinds("raw", "null"), "ok"},
      {kinds("raw", R"({"b": [1, {"c": null}]})"), "ok"},
  });
  // The blanks around the letter belong to the text and must not be trimmed.
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("text", "\" a \"")).text, " a ");
  // The six-character escape in the JSON has to be decoded before the length is judged, or it
  // would not count as one character.
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("letter", "\"\\u00e9\"")).letter, U'\u00e9');
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("raw", R"({"b": [1]})")).raw, *parse(R"({"b": [1]})"));
}

// The length is judged after the elements. `[1, "a", 3, 4]` is both too long and of a wrong kind,
// and it is the wrong kind that gets reported. An input that is not a list at all is refused
// before any counting, with the expected length in the message.
TEST(FixedForms, ArraysAndPairsCountWhatTheyHold) {
  run<Kinds>({
      {kinds("point", "[1, 2]"), "invalid length 2, expected an array of length 3"},
      {kinds("point", "[1, 2, 3, 4]"), "invalid length 4, expected fewer elements in array", OnValue},
      {kinds("point", "[1, \"a\", 3]"), "invalid type: string \"a\", expected f64"},
      {kinds("point", "[1, \"a\", 3, 4]"), "invalid type: string \"a\", expected f64"},
      {kinds("point", "[1, true, 3]"), "invalid type: boolean `true`, expected f64"},
      {kinds("point", "{}"), "invalid type: map, expected an array of length 3"},
      {kinds("pair", "[]"), "invalid length 0, expected an array of length 2"},
      {kinds("pair", "[10]"), "invalid length 1, expected an array of length 2"},
      {kinds("pair", "[1, 2, 3]"), "invalid length 3, expected fewer elements in array", OnValue},
      {kinds("gaps", "[1, 2, 3]"), "invalid length 3, expected an array of length 4"},
      {kinds("gaps", "5"), "invalid type: integer `5`, expected an array of length 4"},
      {kinds("sheet", "[2800]"), "invalid length 1, expected a tuple of size 2"},
      {kinds("sheet", "[2800, 2070]"), "ok"},
      {kinds("rows", "[2, -2]"), "invalid value: integer `-2`, expected usize"},
      {kinds("items", R"([["Dowel", 2]])"), "ok"},
      {kinds("items", R"([["Dowel"]])"), "invalid length 1, expected a tuple of size 2"},
      {kinds("items", R"([[3, 2]])"), "invalid type: integer `3`, expected a string"},
  });
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("point", "[0, -3, 1.5]")).point, (P3{0.0, -3.0, 1.5}));
  // Surplus elements on the other sources: by count in buffered content, as syntax on text.
  EXPECT_EQ(outcome<Kinds>(Path::ContentFromText, kinds("point", "[1, 2, 3, 4]")), "invalid length 4, expected 3 elements in sequence");
  // Text has no count to report, since the reader stops at the fourth element without reading on
  // to the end of the list.
  EXPECT_EQ(outcome<Kinds>(Path::Text, kinds("point", "[1, 2, 3, 4]")), "trailing characters");
}

// The wall's name may be a plain string or a one-key object holding null, here inside a pair. As
// the two halves are read in order, `["Up", 3]` complains about the name although the 3 is wrong
// as well.
TEST(FixedForms, KitchenWallPairs) {
  run<Kinds>({
      {kinds("walls", R"([["Back", [1, 2]], [{"Left": null}, []]])"), "ok"},
      {kinds("walls", "[[]]"), "invalid length 0, expected a tuple of size 2"},
      {kinds("walls", R"([["Back"]])"), "invalid length 1, expected a tuple of size 2"},
      {kinds("walls", R"([["Back", 3]])"), "invalid type: integer `3`, expected a sequence"},
      {kinds("walls", R"([["Back", [], 7]])"), "invalid length 3, expected fewer elements in array", OnValue},
      {kinds("walls", R"([{"Back": []}])"), "invalid type: map, expected a tuple of size 2"},
      // The wall is read before the ids are looked at.
      {kinds("walls", R"([["Up", 3]])"), "unknown variant `Up`, expected one of `Back`, `Left`, `Right`"},
      {kinds("walls", R"([["Back", [-1]]])"), "invalid value: integer `-1`, expected u32"},
  });
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("walls", R"([["Left", []]])")).walls,
            (std::vector<std::pair<WallSide, std::vector<std::uint32_t>>>{{WallSide::Left, {}}}));
}

// Null is refused for a plain list and taken for an optional one. In the `hardware` case with two
// bad values, `b` comes first in the text, yet the parsed value meets `a` first and reports the
// string, which is why that row is limited to it.
TEST(Lists, EveryElementOrTheFirstError) {
  run<Kinds>({
      {kinds("numbers", "[]"), "ok"},
      {kinds("numbers", "null"), "invalid type: null, expected a sequence"},
      {kinds("numbers", "{}"), "invalid type: map, expected a sequence"},
      {kinds("numbers", "\"1\""), "invalid type: string \"1\", expected a sequence"},
      {kinds("numbers", "[1, 2.5, \"x\"]"), "invalid type: string \"x\", expected f64"},
      {kinds("ids", "[3, 4294967295]"), "ok"},
      {kinds("ids", "[-1]"), "invalid value: integer `-1`, expected u32"},
      {kinds("ids", "[1.5]"), "invalid type: floating point `1.5`, expected u32"},
      {kinds("positions", "null"), "ok"},
      {kinds("positions", "\"x\""), "invalid type: string \"x\", expected a sequence"},
      {kinds("hardware", R"({"b": 1, "a": 2})"), "ok"},
      {kinds("hardware", R"({"b": null, "a": "x"})"), "invalid type: string \"x\", expected f64", OnValue},
      {kinds("hardware", "[]"), "invalid type: sequence, expected a map"},
  });
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("numbers", "[1, 2.5, -3]")).numbers, (std::vector<double>{1.0, 2.5, -3.0}));
  // An empty list is not the same as none.
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("positions", "[]")).positions, std::optional<std::vector<double>>{std::vector<double>{}});
  // Pairs with the check above: here the optional must hold nothing, there it must hold a list of
  // length zero.
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("positions", "null")).positions, std::nullopt);

  // A complete edge, placed around a faulty element. Reading stops at the first fault, so the edge
  // without `material` is reported and the 7 after it is not reached.
  const std::string edge = R"({"material": "PVC", "thickness": 0.4})";
  run<Panel>({
      {R"({"edges": [)" + edge + R"(, 5, )" + edge + "]}", "invalid type: integer `5`, expected struct Edge"},
      {R"({"edges": [)" + edge + R"(, {"thickness": 1}, 7]})", "missing field `material`"},
      {R"({"edges": [["PVC", 0.4]]})", "ok"},
  });
}

// The result has to be the one message about the first zero, not something gathered over a million
// elements. The input is about two megabytes, `[0,0,...]`, built without blanks.
TEST(Lists, AHugeArrayFailsOnItsFirstBadElement) {
  std::string many = "{\"frames\": [";
  for (int i = 0; i < 1'000'000; ++i) many += i ? ",0" : "0";
  many += "]}";
  EXPECT_EQ(outcome<Panel>(Path::Value, many), "invalid type: integer `0`, expected struct Frame");
  EXPECT_EQ(outcome<Panel>(Path::Text, many), "invalid type: integer `0`, expected struct Frame");
}

// Calls from_text directly, so the positions stay in the messages. Columns count from 1 and name
// the last character consumed: in `[1, 2,]` the bracket is the seventh. For `{}` the kind is
// refused before the brace is consumed, hence column 0.
TEST(Lists, OnText) {
  struct TextCase { std::string text, want; };
  for (const TextCase& c : {
           TextCase{"[ \n\t ]", "ok"},
           TextCase{"[1, 2,]", "trailing comma at line 1 column 7"},
           TextCase{"[1 2]", "expected `,` or `]` at line 1 column 4"},
           TextCase{"[1, 2", "EOF while parsing a list at line 1 column 5"},
           TextCase{"  ", "EOF while parsing a value at line 1 column 2"},
           TextCase{"{}", "invalid type: map, expected a sequence at line 1 column 0"},
       }) {
    auto r = from_text<std::vector<double>>(c.text);
    EXPECT_EQ(r ? "ok" : r.error(), c.want) << c.text;
  }
  auto none = from_text<std::optional<std::vector<double>>>(" null");
  ASSERT_TRUE(none) << none.error();
  EXPECT_EQ(*none, std::nullopt);
  // A literal that is cut short and one with a letter too many both have to fail, so the reader
  // must check the whole word and then the end of the text.
  EXPECT_FALSE(from_text<std::optional<std::vector<double>>>("nul"));
  EXPECT_FALSE(from_text<std::optional<std::vector<double>>>("nulls"));
}

// A name comes either as a string or as the one key of an object whose value carries nothing. Null
// is that empty value on all sources; an empty object passes for it in buffered content and is
// refused by the others. Names are case-sensitive, and each list has its own spelling: `Default`
// for textures, `overlay` for mounts.
TEST(Enumerations, StringOrOneKeyObject) {
  // The trees know how many keys an object has, so they refuse none or two before looking at the
  // names, even when the second name is unknown. The rows that expect this message are limited to
  // them.
  const std::string single = "invalid value: map, expected map with a single key";
  run<Kinds>({
      {kinds("face", "{}"), single, OnTrees},
      {kinds("face", R"({"back": null, "front": null})"), single, OnTrees},
      {kinds("face", R"({"back": null, "top": null})"), single, OnTrees},
      {kinds("face", R"({"back": null})"), "ok"},
      {kinds("face", R"({"Back": null})"), "unknown variant `Back`, expected `back` or `front`"},
      {kinds("face", R"("Front")"), "unknown variant `Front`, expected `back` or `front`"},
      {kinds("texture", R"("default")"), "unknown variant `default`, expected one of `Default`, `Horizontal`, `Vertical`"},
      {kinds("side", R"({"left": 1})"), "invalid type: integer `1`, expected unit"},
      {kinds("side", R"({"left": {}})"), "invalid type: map, expected unit", OnValue | OnText},
      {kinds("side", R"({"left": {}})"), "ok", OnContent},
      {kinds("side", R"({"left": false})"), "invalid type: boolean `false`, expected unit"},
      {kinds("kind", R"({"window": null})"), "ok"},
      {kinds("kind", R"({"Window": null})"),
       "unknown variant `Window`, expected one of `window`, `door`, `opening`, `pipe`, `radiator`, `column`, `box`"},
      {kinds("lift", R"({"blum-hk-s": null})"), "ok"},
      {kinds("lift", R"("blum_hk_s")"), "unknown variant `blum_hk_s`, expected `gas` or `blum-hk-s`"},
      {kinds("mount", R"("overlay")"), "ok"},
      {kinds("mount", R"("Overlay")"), "unknown variant `Overlay`, expected one of `overlay`, `half`, `inset`"},
      {kinds("mount", R"({"half": null})"), "ok"},
      {kinds("mount", R"({"half": 1})"), "invalid type: integer `1`, expected unit"},
      {kinds("mount", R"({"half": null, "inset": null})"), single, OnTrees},
      // The name is looked at before the content.
      {kinds("mount", R"({"bogus": 5})"), "unknown variant `bogus`, expected one of `overlay`, `half`, `inset`"},
      {kinds("mount", "5"), "invalid type: integer `5`, expected string or map", OnTrees},
      {kinds("mount", "true"), "invalid type: boolean `true`, expected string or map", OnTrees},
      {kinds("mount", "null"), "invalid type: null, expected string or map", OnTrees},
      {kinds("mount", "[]"), "invalid type: sequence, expected string or map", OnTrees},
  });
  // The tables above show just that an input is accepted. These checks show that the name also
  // arrives at the right enumerator.
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("mount", R"({"half": null})")).mount, Mount::Half);
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("face", R"({"back": null})")).face, Face::Back);
  // Worth its own line because Gas is the field's default: a reader that accepted the name without
  // storing it would be caught here.
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("lift", R"({"blum-hk-s": null})")).lift, Lift::BlumHkS);
  EXPECT_EQ(read_ok<Kinds>(Path::Value, kinds("kind", R"({"window": null})")).kind, ItemKind::Window);
}

// Unlike the plain enumerations, a segment needs a body, so a bare name and a null body are both
// refused, each with its own message. Inside the body the usual object rules hold: `cc` and `d`
// are unknown to Arc and skipped, and a missing `r` is an error.
TEST(Enumerations, SegmentsCarryARecord) {
  // The parsed value refuses the list for being a list. The Arc given by two of its four positions
  // therefore gets this message too, and not one about its length.
  const std::string struct_variant = "invalid type: sequence, expected struct variant";
  run<Panel>({
      {R"({"segs": [{"Line": {"a": [0, 0], "b": [100, 0]}}]})", "ok"},
      {R"({"segs": [{"line": null}]})", "unknown variant `line`, expected one of `Line`, `Arc`, `Circle`"},
      {R"({"segs": ["Line"]})", "invalid type: unit variant, expected struct variant"},
      {R"({"segs": [{"Circle": null}]})", "invalid type: null, expected struct variant"},
      {R"({"segs": [{"Circle": {"c": [0, 0]}}]})", "missing field `r`"},
      {R"({"segs": [{"Arc": {"a": [0, 0], "b": [1, 0], "c": [0, 1], "ccw": true, "cc": 1, "d": []}}]})", "ok"},
      // Only buffered content takes a body by position.
      {R"({"segs": [{"Line": [[0, 0], [100, 0]]}]})", struct_variant, OnValue | OnText},
      {R"({"segs": [{"Line": [[0, 0], [100, 0]]}]})", "ok", OnContent},
      {R"({"segs": [{"Arc": [[0, 0], [1, 0]]}]})", struct_variant, OnValue},
  });
  const Panel p = read_ok<Panel>(Path::ContentFromText, R"({"segs": [{"Line": [[0, 0], [100, 0]]}]})");
  // Has to be fatal, since the next line indexes the list.
  ASSERT_EQ(p.segs.size(), 1u);
  // std::get throws when another alternative is held, so this checks the choice of alternative as
  // well as the points.
  EXPECT_EQ(std::get<Line>(p.segs[0]), (Line{{0, 0}, {100, 0}}));
}

// The array form needs to reach only as far as the last required field, which is `id` here. The
// count in "with 3 elements" is that of all fields, not of the required ones. A null fills its
// position like any other value, so it has to suit the field's type instead of meaning "use the
// default".
TEST(ArrayForm, MissingTailTakesDefaultsNullOnlyWhereOptional) {
  run<Cabinet>({
      {"[7]", "ok"},
      {"[7, null, \"ball\"]", "ok"},
      {"[7, null, null]", "invalid type: null, expected string or map", OnTrees},
      {"[7, null, \"ball\", 1]", "invalid length 4, expected fewer elements in array", OnValue},
      {"[]", "invalid length 0, expected struct Cabinet with 3 elements"},
  });
  EXPECT_EQ(read_ok<Cabinet>(Path::Value, "[7, null]"), (Cabinet{7, std::nullopt, Runners::Ball}));
  // The array form nests: `[1, 2]` is an Oven by position, niche 1 and vent 2. HettichAtira is not
  // the default, so the third position must have been stored.
  EXPECT_EQ(read_ok<Cabinet>(Path::Value, "[7, [1, 2], \"hettich-atira\"]"),
            (Cabinet{7, Oven{1, 2}, Runners::HettichAtira}));
}

}  // namespace
}  // namespace rules
}  // namespace velk::json
