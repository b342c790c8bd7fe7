/*
 * Pins down how tree nodes are read and written, down to the exact error messages. The reading
 * tests run tables of JSON texts through expect_nodes, which reads each text as a parsed value, as
 * text and as buffered content and compares the outcome, "ok" or the message. Separate checks
 * cover what differs between these paths: key order, duplicate keys, positions and index tags. The
 * writing test compares pretty text, compact text and value forms with literal expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/io/testing/tree_forms.h"
#include "core/io/tree/tree_json.h"

namespace velk {
namespace {

using namespace json_test;

// What one text gives when read as a tree node: from a parsed value (the project's `objects`),
// from buffered content (a block's `children`) and from text.
struct ObjectTreeCase {
  std::string text;
  // The expected outcome, "ok" or the error message without its position; it holds for the value
  // path and the text path alike.
  std::string value;
  std::string content = "=";  // "=": as on the value
};

void expect_nodes(const std::vector<ObjectTreeCase>& cases) {
  for (const ObjectTreeCase& c : cases) {
    // A row without its own content outcome expects the same on all three paths, so a third string
    // in a row marks a real difference between them.
    const std::string content = c.content == "=" ? c.value : c.content;
    EXPECT_EQ(outcome<Object>(Path::Value, c.text), c.value) << c.text;
    EXPECT_EQ(outcome<Object>(Path::Text, c.text), c.value) << "text: " << c.text;
    // The prefix tells the paths apart in a failure message, since all three checks print the same
    // text.
    EXPECT_EQ(outcome<Object>(Path::Content, c.text), content) << "content: " << c.text;
  }
}

// A std::string copy, because the tests join it to literals with +, which a string_view does not
// offer here.
const std::string frame(identity_frame);
// The braces take the tag that was found. As the pattern is not a compile-time constant, its uses
// wrap it in fmt::runtime.
const std::string bad_variant = "unknown variant `{}`, expected one of `panel`, `block`, `furniture`";

// The rows with number tags show where the paths part. With {"type": 2} the value path stops at
// the tag, while buffered content accepts it as furniture and goes on to miss `id`. A 3 is past
// the last index, and -1 and 1.0 are no unsigned numbers, so these fail on content too.
TEST(TreeReading, TheTag) {
  expect_nodes({
      {R"({"type": "block", "id": 7})", "ok"},
      {R"({"id": 7, "type": "block"})", "ok"},
      {R"(["block", 7])", "ok"},
      {R"(["block", 7, "A"])", "ok"},
      {R"({"type": "block", "id": 1, "kind": {"body": [1, 2]}})", "ok"},
      {R"({"type": "block"})", "missing field `id`"},
      {R"({"id": 7})", "missing field `type`"},
      {"{}", "missing field `type`"},
      {"[]", "missing field `type`"},
      {R"("block")", "invalid type: string \"block\", expected internally tagged enum Object"},
      {"null", "invalid type: null, expected internally tagged enum Object"},
      {R"({"type": "Panel"})", fmt::format(fmt::runtime(bad_variant), "Panel")},
      {R"({"type": "box", "id": 1})", fmt::format(fmt::runtime(bad_variant), "box")},
      {R"({"type": 2})", "invalid type: integer `2`, expected variant identifier", "missing field `id`"},
      {R"({"type": 1, "id": 7})", "invalid type: integer `1`, expected variant identifier", "ok"},
      {R"({"type": 3, "id": 7})", "invalid type: integer `3`, expected variant identifier",
       "invalid value: integer `3`, expected variant index 0 <= i < 3"},
      {R"({"type": -1, "id": 7})", "invalid type: integer `-1`, expected variant identifier"},
      {R"({"type": 1.0, "id": 7})", "invalid type: floating point `1.0`, expected variant identifier"},
      {R"({"type": null, "id": 7})", "invalid type: null, expected variant identifier"},
      // The tag is looked at when it is met: a bad one is reported before the node's own faults.
      {R"({"type": "Block", "name": 5})", fmt::format(fmt::runtime(bad_variant), "Block")},
      {R"({"type": "panel", "name": 5})", "invalid type: integer `5`, expected a string"},
  });
  // A second tag can only be seen where entries keep their text order; a parsed value keeps the later.
  const std::string twice = R"({"type": "panel", "id": 1, "type": "block"})";
  EXPECT_EQ(outcome<Object>(Path::ContentFromText, twice), "duplicate field `type`");
  EXPECT_EQ(outcome<Object>(Path::Text, twice), "duplicate field `type`");
  // The later tag makes this a block, and `id` is all that a block needs; as a panel it would fail
  // for want of `material`.
  EXPECT_EQ(outcome<Object>(Path::Value, twice), "ok");
  // Text errors carry their position.
  EXPECT_EQ(read_on<Object>(Path::Text, R"({"type": "Panel"})").error(),
            fmt::format(fmt::runtime(bad_variant), "Panel") + " at line 1 column 16");
  EXPECT_EQ(read_on<Object>(Path::Text, "{\"type\": \"block\",\n \"name\": \"A\"}").error(),
            "missing field `id` at line 2 column 13");
  // Only nodes inside a block read from buffered content may give the tag as its index.
  auto nested = read_on<Object>(Path::Value, R"({"type": "block", "id": 1, "children": [{"type": 1, "id": 7}]})");
  // An assertion rather than an expectation, because the next check dereferences the result.
  ASSERT_TRUE(nested) << nested.error();
  // The outer node comes from a parsed value, yet its children were set aside as Content before
  // the block was read, so the child's index 1 is accepted as block.
  EXPECT_EQ(object_id(std::get<Block>(nested->v).children.at(0)), 7u);
  // Read directly as a Block there is no tag to look for and nothing is buffered, so the child is
  // still read from the value and its index is refused.
  EXPECT_EQ(outcome<Block>(Path::Value, R"({"id": 1, "children": [{"type": 1, "id": 7}]})"),
            "invalid type: integer `1`, expected variant identifier");
}

// The id rows sit on the edges of u32: 4294967295 is the largest that fits and one more is
// refused. Lengths in the array rows leave out the tag, so ["block"] counts as 0 elements and five
// values after the tag are one too many for Block's four fields.
TEST(TreeReading, Blocks) {
  expect_nodes({
      {R"({"type": "block", "id": 4294967295})", "ok"},
      {R"({"type": "block", "id": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"type": "block", "id": -1})", "invalid value: integer `-1`, expected u32"},
      {R"({"type": "block", "id": 7.0})", "invalid type: floating point `7.0`, expected u32"},
      {R"({"type": "block", "id": 1, "name": null})", "invalid type: null, expected a string"},
      {R"({"type": "block", "id": 1, "frame": null})", "invalid type: null, expected struct Frame"},
      {R"({"type": "block", "id": 1, "children": null})", "invalid type: null, expected a sequence"},
      {R"(["block"])", "invalid length 0, expected struct Block with 4 elements"},
      {R"(["block", 7, "A", )" + frame + ", [], 5]", "invalid length 5, expected 4 elements in sequence"},
      {R"(["block", 7, "A", )" + frame + R"(, [["block", 8, "B", )" + frame + ", [], 1]]]",
       "invalid length 5, expected 4 elements in sequence"},
      {R"({"type": "block", "id": 1, "children": [{"type": "block", "id": 2, "children": [{"type": "panel"}]}]})",
       "missing field `id`"},
  });
  // Several faults: the first key met wins, in sorted order on a parsed value and in text order
  // in content taken from text; a missing id only after every present value has read.
  const std::string faults = R"({"type": "block", "name": 5, "id": -1, "children": 7})";
  // Sorted, the keys run children, id, name, so the 7 is met first; in text order name and its 5
  // come first.
  EXPECT_EQ(outcome<Object>(Path::Value, faults), "invalid type: integer `7`, expected a sequence");
  EXPECT_EQ(outcome<Object>(Path::ContentFromText, faults), "invalid type: integer `5`, expected a string");
  // The id is missing as well, but that is checked after the present values, so the bad name is
  // what gets reported.
  EXPECT_EQ(outcome<Object>(Path::Value, R"({"type": "block", "name": 5})"), "invalid type: integer `5`, expected a string");

  EXPECT_EQ(outcome<Block>(Path::Value, "5"), "invalid type: integer `5`, expected struct Block");
  EXPECT_EQ(outcome<Block>(Path::Content, "[]"), "invalid length 0, expected struct Block with 4 elements");

  auto b = read_on<Object>(Path::Value, R"(["block", 7, "A"])");
  ASSERT_TRUE(b) << b.error();
  // Frame and children were not in the array and take their defaults, which is allowed because
  // neither is required.
  EXPECT_EQ(*b, (Object{Block{7, "A", Frame{}, {}}}));
}

// A panel node whose keys are `id`, `material`, `segs`, `texture`, `frame` and `extra`.
std::string panel_node(const std::string& extra, const std::string& segs = "[]") {
  // extra lands straight after the frame, so it must be empty or begin with a comma. segs is a
  // parameter because the key is already in the text, and adding it again would make a duplicate.
  return R"({"type": "panel", "id": 1, "material": "M", "segs": )" + segs + R"(, "texture": "Default", "frame": )" +
         frame + extra + "}";
}

// Missing keys are reported in the order of the field table, which is why each of the first rows
// adds one key and fails on the next required one. In array form the first required gap gives the
// length: ["panel", 7] has only the id, name to designation default, and material at index 4 is
// missing, hence length 4. Twelve values after the tag suffice, since facings may be left out.
TEST(TreeReading, PanelsAndHardwareModels) {
  expect_nodes({
      {panel_node(""), "ok"},
      {R"({"type": "panel", "id": 1})", "missing field `material`"},
      {R"({"type": "panel", "id": 1, "material": "M"})", "missing field `segs`"},
      {R"({"type": "panel", "id": 1, "material": "M", "segs": []})", "missing field `texture`"},
      {R"({"type": "panel", "id": 1, "material": "M", "segs": [], "texture": "Default"})", "missing field `frame`"},
      {R"({"type": "panel", "material": 5})", "invalid type: integer `5`, expected a string"},
      {panel_node(R"(, "name": null)"), "invalid type: null, expected a string"},
      {panel_node(R"(, "facings": null)"), "invalid type: null, expected a sequence"},
      {panel_node(R"(, "kind": {"door": {}})"), "ok"},
      {panel_node(R"(, "kind": {"door": null, "back": null})"), "invalid value: map, expected map with a single key"},
      {panel_node(R"(, "kind": 2)"), "invalid type: integer `2`, expected string or map"},
      {panel_node(R"(, "kind": "Door")"), "unknown variant `Door`, expected one of `body`, `back`, `door`, `drawer`"},
      {panel_node("", R"([{"Line": [[0, 0], [1, 0]]}])"), "ok"},
      {panel_node("", R"(["Line"])"), "invalid type: unit variant, expected struct variant"},
      {R"(["panel", 7])", "invalid length 4, expected struct FreePanel with 13 elements"},
      {R"(["panel", 7, "", "", "", "M", [], "Default"])", "invalid length 11, expected struct FreePanel with 13 elements"},
      {R"(["panel", 7, "", "", "", "M", [], "Default", [], [], [], "body", )" + frame + "]", "ok"},
      {R"(["panel", 7, "", "", "", "M", [], "Default", [], [], [], "body", )" + frame + ", [], 1]",
       "invalid length 14, expected 13 elements in sequence"},
      {R"({"type": "furniture", "id": 1, "name": "hinge", "lo": [0, 0, 0], "hi": [1, 1, 1]})", "ok"},
      {R"({"type": "furniture", "id": 1, "name": "hinge", "lo": [0, 0, 0]})", "missing field `hi`"},
      {R"({"type": "furniture", "id": 1, "lo": [0, 0], "hi": [1, 1, 1]})",
       "invalid length 2, expected an array of length 3"},
      {R"({"type": "furniture", "id": 1, "name": "n", "lo": [0, 0, 0, 0], "hi": [1, 1, 1]})",
       "invalid length 4, expected 3 elements in sequence"},
      {R"({"type": "furniture", "id": 1, "name": "n", "holes": [5]})", "invalid type: integer `5`, expected struct WorldHole"},
      {R"({"type": "furniture", "id": 1, "name": "n", "holes": 5})", "invalid type: integer `5`, expected a sequence"},
      {R"(["furniture", 1, "n", "", "", )" + frame + ", [], [0, 0, 0]]",
       "invalid length 7, expected struct Furniture with 8 elements"},
      {R"(["furniture", 1])", "invalid length 1, expected struct Furniture with 8 elements"},
  });
  // A bad `edges` and a bad `segs`: sorted keys meet `edges` first, positions meet `segs` first.
  const std::string two_faults = R"({"type": "panel", "id": 1, "material": "M", "segs": 1, "edges": 2})";
  // The same pair of faults gives different messages by form: the object reports the 2 of edges,
  // the array the 1 of segs, because position 5 comes before position 7.
  EXPECT_EQ(outcome<Object>(Path::Value, two_faults), "invalid type: integer `2`, expected a sequence");
  EXPECT_EQ(outcome<Object>(Path::Value, R"(["panel", 1, "", "", "", "M", 1, "Default", 2])"),
            "invalid type: integer `1`, expected a sequence");

  // The panel record alone, as panel.set reads it.
  EXPECT_EQ(outcome<FreePanel>(Path::Value, R"([7, "", "", "", "M", [], "Default"])"),
            "invalid length 11, expected struct FreePanel with 13 elements");
  // Fourteen values for thirteen fields. The wording differs from the tagged row above because
  // this record is read from the parsed value itself, not from buffered content.
  EXPECT_EQ(outcome<FreePanel>(Path::Value, R"([7, "", "", "", "M", [], "Default", [], [], [], "body", )" + frame +
                                                ", [], 1]"),
            "invalid length 14, expected fewer elements in array");

  // Defaults of the smallest objects.
  auto p = read_on<Object>(Path::Value, panel_node(""));
  ASSERT_TRUE(p) << p.error();
  // The text gives texture and frame explicitly, but they equal the defaults left unnamed here, so
  // the comparison also pins those defaults.
  EXPECT_EQ(*p, (Object{FreePanel{.id = 1, .material = "M"}}));
  EXPECT_EQ(std::get<FreePanel>(p->v).kind, Kind::Body);
  auto f = read_on<Object>(Path::Value, R"({"type": "furniture", "id": 1, "name": "n", "lo": [0, 0, 0], "hi": [1, 2, 3]})");
  ASSERT_TRUE(f) << f.error();
  EXPECT_EQ(*f, (Object{Furniture{.id = 1, .name = "n", .lo = {0, 0, 0}, .hi = {1, 2, 3}}}));
  // A panel given to panel.set is read from its value: no array bodies, no empty unit bodies.
  const std::string direct = R"({"id": 1, "material": "M", "segs": [], "texture": "Default", "frame": )" + frame;
  // The same kind passes inside a tagged node in the table above, where the record is read from
  // buffered content; on a parsed value the body must be null.
  EXPECT_EQ(outcome<FreePanel>(Path::Value, direct + R"(, "kind": {"door": {}}})"), "invalid type: map, expected unit");
  // direct already holds an empty segs. A parsed value keeps the later duplicate, so it is the
  // array body that is read and refused.
  EXPECT_EQ(outcome<FreePanel>(Path::Value, direct + R"(, "segs": [{"Line": [[0, 0], [1, 0]]}]})"),
            "invalid type: sequence, expected struct variant");
  // Without the node codec "type" is just an unknown key, and it is skipped even though it names
  // another kind.
  EXPECT_EQ(outcome<FreePanel>(Path::Value, direct + R"(, "type": "block"})"), "ok");
}

// `depth` blocks, one inside the other, around a panel-free leaf block.
json::Value nested_blocks(int depth) {
  // Builds from the inside out: the leaf has id 0 and each turn of the loop wraps one parent
  // around it. The loop starts at 1, so depth counts the leaf too, and a depth of 3 gives ids 2,
  // 1, 0 from the outside in.
  json::Value node = json::Object();
  node.as_object().insert("type", "block");
  node.as_object().insert("id", 0);
  for (int i = 1; i < depth; ++i) {
    json::Value parent = json::Object();
    parent.as_object().insert("type", "block");
    parent.as_object().insert("id", i);
    parent.as_object().insert("children", json::Array{std::move(node)});
    node = std::move(parent);
  }
  return node;
}

TEST(TreeReading, DepthIsBounded) {
  // From text the JSON nesting limit stops a deep tree first.
  std::string text;
  // Each block opens an object and an array, so 70 of them make 140 JSON levels around the leaf,
  // while as nodes they stay far below the 512 that the codec allows.
  for (int i = 0; i < 70; ++i) text += R"({"type": "block", "id": 1, "children": [)";
  text += R"({"type": "block", "id": 0})";
  for (int i = 0; i < 70; ++i) text += "]}";
  // rfind with position 0 returns 0 exactly when the message starts with this prefix, so the
  // column is left open.
  EXPECT_EQ(outcome<Object>(Path::Value, text).rfind("recursion limit exceeded at line 1 column ", 0), 0u);
  EXPECT_EQ(outcome<Object>(Path::Text, text), "recursion limit exceeded");
  // A value built in memory is read up to the stated depth and refused past it.
  auto deepest = json::from_json<Object>(nested_blocks(json::object_depth_limit));
  // Exactly 512 nodes, the last depth that passes.
  EXPECT_TRUE(deepest) << deepest.error();
  const std::string too_deep = fmt::format("the object tree is nested more than {} levels deep", json::object_depth_limit);
  EXPECT_EQ(json::from_json<Object>(nested_blocks(json::object_depth_limit + 1)).error(), too_deep);
  // Starts from buffered content this time. It also follows a refused read on the same thread.
  EXPECT_EQ(json::from_content<Object>(json::to_content(nested_blocks(json::object_depth_limit + 100))).error(), too_deep);
}

TEST(TreeWriting, NodesTagFirst) {
  // Values go by member order: id, name, kind, source, frame, holes, then the corners lo and hi.
  Furniture hinge{7, "Hinge", "hinge", "lib/hinge.fr3d", Frame{}, {Hole{{1, 2, 3}, {0, 0, -1}, 35, 12}}, {0, 0, 0}, {48, 10, 12}};
  const Object block{Block{3, "Door", Frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                           {Object{Block{4, "", Frame{}, {}}}, Object{hinge}}}};
  json::PrettyWriter w;
  serialize_object_text(w, Object{Block{3, "Door", Frame{}, {Object{Block{4, "", Frame{}, {}}}}}});
  const std::string axes =
      "\"origin\": [\n#  0.0,\n#  0.0,\n#  0.0\n#],\n"
      "#\"x\": [\n#  1.0,\n#  0.0,\n#  0.0\n#],\n"
      "#\"y\": [\n#  0.0,\n#  1.0,\n#  0.0\n#],\n"
      "#\"z\": [\n#  0.0,\n#  0.0,\n#  1.0\n#]\n";
  // Each # in axes stands for the padding of its line. The search resumes at the replaced spot,
  // and it ends because the padding itself holds no #.
  auto indent = [&](const std::string& pad) {
    std::string s = axes;
    for (std::size_t at = s.find('#'); at != std::string::npos; at = s.find('#', at)) s.replace(at, 1, pad);
    return s;
  };
  // The first axes line carries no #, so the literal before each indent call supplies its padding.
  EXPECT_EQ(w.text(), "{\n"
                      "  \"type\": \"block\",\n"
                      "  \"id\": 3,\n"
                      "  \"name\": \"Door\",\n"
                      "  \"frame\": {\n"
                      "    " + indent("    ") +
                      "  },\n"
                      "  \"children\": [\n"
                      "    {\n"
                      "      \"type\": \"block\",\n"
                      "      \"id\": 4,\n"
                      "      \"name\": \"\",\n"
                      "      \"frame\": {\n"
                      "        " + indent("        ") +
                      "      },\n"
                      "      \"children\": []\n"
                      "    }\n"
                      "  ]\n"
                      "}");
  // Whole numbers in floating-point fields are written with .0, while the id stays a plain
  // integer.
  EXPECT_EQ(json::compact_text(Object{hinge}),
            R"({"type":"furniture","id":7,"name":"Hinge","kind":"hinge","source":"lib/hinge.fr3d","frame":)"
            R"({"origin":[0.0,0.0,0.0],"x":[1.0,0.0,0.0],"y":[0.0,1.0,0.0],"z":[0.0,0.0,1.0]},)"
            R"("holes":[{"pos":[1.0,2.0,3.0],"dir":[0.0,0.0,-1.0],"diameter":35.0,"depth":12.0}],)"
            R"("lo":[0.0,0.0,0.0],"hi":[48.0,10.0,12.0]})");
  const FreePanel side{.id = 5, .name = "Side", .material = "Chipboard 16",
                       .segs = {SegLine{{0, 0}, {600, 0}}}, .kind = Kind::Drawer};
  // No facings key appears, since an empty list is skipped, whereas empty edges, holes and grooves
  // are written as [].
  const std::string side_keys =
      R"("id":5,"name":"Side","pos":"","designation":"","material":"Chipboard 16",)"
      R"("segs":[{"Line":{"a":[0.0,0.0],"b":[600.0,0.0]}}],"texture":"Default","edges":[],"holes":[],)"
      R"("grooves":[],"kind":"drawer","frame":{"origin":[0.0,0.0,0.0],"x":[1.0,0.0,0.0],"y":[0.0,1.0,0.0],)"
      R"("z":[0.0,0.0,1.0]})";
  EXPECT_EQ(json::compact_text(Object{side}), R"({"type":"panel",)" + side_keys + "}");
  EXPECT_EQ(json::compact_text(side), "{" + side_keys + "}");
  // The value form sorts: "type" comes last; a block's own value has no "type".
  const json::Value v = serialize_object_value(Object{side});
  // Twelve record keys and the tag; facings is the thirteenth field and is empty here.
  EXPECT_EQ(v.as_object().size(), 13u);
  EXPECT_EQ((v.as_object().end() - 1)->first, "type");
  EXPECT_EQ(serialize_block_value(std::get<Block>(block.v)).find("type"), nullptr);
  EXPECT_EQ(serialize_free_panel_value(side).as_object().size(), 12u);
  FreePanel faced = side;
  // One facing is enough for the key to be written, which raises the count from 13 to 14. The
  // facing's own keys are nested and not counted.
  faced.facings = {FreeFacing{"HPL", Face::Front, Texture::Default}};
  EXPECT_EQ(serialize_object_value(Object{faced}).as_object().size(), 14u);
}

}  // namespace
}  // namespace velk
