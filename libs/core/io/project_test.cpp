// The project file's root record: its text, its value, its readers, and a project holding every
// record kind against a golden text, read back from every form and source.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/io/offcut_json.h"
#include "core/io/project_json.h"
#include "core/io/testing/project.h"
#include "core/io/testing/tree_forms.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace io_test;
using namespace json_test;

// The smallest project the reader accepts: the two required keys are set and everything else stays
// at its default.
Project named(std::string name) { return Project{.format = "velk/2", .name = std::move(name)}; }

// Binary mode keeps the bytes as stored, so line ends are not translated before the comparison. A
// file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pins the key order, the two-space indent, the lists that stay in the text when empty, and the
// absence of a newline at the end.
TEST(ProjectFile, NewProjectText) {
  const auto text = project_to_text(named("Kitchen"));
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(*text,
            "{\n"
            "  \"format\": \"velk/2\",\n"
            "  \"name\": \"Kitchen\",\n"
            "  \"materials\": [],\n"
            "  \"edges\": [],\n"
            "  \"cabinets\": [],\n"
            "  \"countertops\": [],\n"
            "  \"corners\": [],\n"
            "  \"objects\": [],\n"
            "  \"fasteners\": [],\n"
            "  \"fastener_defs\": []\n"
            "}");
}

// The sections a file leaves out when they hold nothing come back as they were.
TEST(ProjectFile, SectionsLeftOutWhenEmpty) {
  // One flag away from the default is enough to bring the section back, and it then holds that key
  // alone.
  Project sheets = named("A");
  sheets.pricing.by_sheets = true;
  EXPECT_NE(project_to_text(sheets)->find("\"pricing\": {\n    \"by_sheets\": true\n  }"), std::string::npos);
  Project note = named("A");
  note.order.note = "call first";
  EXPECT_NE(project_to_text(note)->find("\"order\": {"), std::string::npos);
  Project unpriced = named("A");
  // The hardware map is not empty here, so the rule has to look at what would be written rather
  // than at whether the member is empty.
  unpriced.pricing.hardware["Hinge"] = std::nullopt;  // a name without a price writes nothing
  EXPECT_EQ(project_to_text(unpriced)->find("pricing"), std::string::npos);

  const Project full = full_project();
  // The full project has to hold every section listed below; otherwise a missing key would prove
  // nothing. The first assertion in the loop checks that.
  const json::Value whole = serialize_project_value(full);
  // Each section left at its empty value, one at a time: gone from the text and the value alike.
  const std::vector<std::pair<const char*, void (*)(Project&)>> empties = {
      {"guides", [](Project& p) { p.guides.clear(); }},
      {"pricing", [](Project& p) { p.pricing = {}; }},
      {"room", [](Project& p) { p.room.reset(); }},
      {"moldings", [](Project& p) { p.moldings.clear(); }},
      {"order", [](Project& p) { p.order = {}; }},
      {"kitchen_built", [](Project& p) { p.kitchen_built.clear(); }},
      {"kitchen_decor", [](Project& p) { p.kitchen_decor.reset(); }},
  };
  for (const auto& [key, empty] : empties) {
    ASSERT_NE(whole.find(key), nullptr) << key;
    // A fresh copy for each round, so exactly one section is empty while the rest stay filled.
    Project p = full;
    empty(p);
    EXPECT_EQ(serialize_project_value(p).find(key), nullptr) << key;
    const auto text = project_to_text(p);
    ASSERT_TRUE(text);
    // The quotes and the colon are part of the search, so the same word inside a longer key or a
    // stored text does not count as a match.
    EXPECT_EQ(text->find(fmt::format("\"{}\":", key)), std::string::npos) << key;
    const auto back = json::from_text<Project>(*text);
    ASSERT_TRUE(back) << back.error();
    // Leaving the key out must lose nothing: the missing section reads back as the empty value it
    // had.
    EXPECT_EQ(*back, p) << key;
  }
}

// Each case pairs a document with its expected outcome, either a project or an error message.
// Unknown keys such as "panels" are passed over, and null is accepted for room and kitchen_decor
// but refused for pricing, order and guides.
TEST(ProjectReader, DocumentRoot) {
  struct Case {
    std::string text, want;
  };
  Project built = named("A");
  // 4294967295 is the largest value 32 bits hold, so it must still be accepted; the cases below
  // refuse -1 and 3.0.
  built.kitchen_built = {3, 4294967295u};
  const std::vector<Case> cases = {
      {R"({"format": "velk/2", "name": "A"})", ok(named("A"))},
      {R"({"format": "anything", "name": "A", "panels": [1, {"x": 2}]})", ok(Project{.format = "anything", .name = "A"})},
      {R"({"format": "velk/2", "name": "A", "room": null, "kitchen_decor": null})", ok(named("A"))},
      {R"({"format": "velk/2", "name": "A", "kitchen_built": [3, 4294967295]})", ok(built)},
      {"{}", "missing field `format`"},
      {R"({"format": "x"})", "missing field `name`"},
      {R"({"name": "A"})", "missing field `format`"},
      {R"({"format": 2, "name": "A"})", "invalid type: integer `2`, expected a string"},
      {R"({"format": "velk/2", "name": "A", "pricing": null})", "invalid type: null, expected struct Pricing"},
      {R"({"format": "velk/2", "name": "A", "order": null})", "invalid type: null, expected struct Order"},
      {R"({"format": "velk/2", "name": "A", "room": 5})", "invalid type: integer `5`, expected struct Room"},
      {R"({"format": "velk/2", "name": "A", "kitchen_decor": "x"})",
       "invalid type: string \"x\", expected struct KitchenDecor"},
      {R"({"format": "velk/2", "name": "A", "cabinets": {}})", "invalid type: map, expected a sequence"},
      {R"({"format": "velk/2", "name": "A", "guides": null})", "invalid type: null, expected a sequence"},
      {R"({"format": "velk/2", "name": "A", "cabinets": [null]})", "invalid type: null, expected struct Cabinet"},
      {R"({"format": "velk/2", "name": "A", "kitchen_built": [3, -1]})", "invalid value: integer `-1`, expected u32"},
      {R"({"format": "velk/2", "name": "A", "kitchen_built": [3.0]})",
       "invalid type: floating point `3.0`, expected u32"},
      {"[\"velk/2\", \"A\"]", "invalid type: sequence, expected struct Project"},
      {"7", "invalid type: integer `7`, expected struct Project"},
  };
  // The expected wording is the same on every path, so a message may not depend on the source the
  // document came from.
  for (const Case& c : cases)
    for (Path p : text_paths) EXPECT_EQ(compact_outcome<Project>(p, c.text), c.want) << c.text << " from " << path_name(p);
  // The table above goes through the test helpers; this line covers the public function itself.
  EXPECT_EQ(*deserialize_project(*json::parse(R"({"format": "velk/2", "name": "A"})")), named("A"));
}

// A parsed document hands its entries over in key order; the other sources in the order written.
TEST(ProjectReader, FirstBadValueByTheSourceOrder) {
  // Both values are wrong and "name" is written first, but "cabinets" sorts before it. The parsed
  // value therefore complains about 7, and the two text sources about 5.
  const std::string text = R"({"name": 5, "cabinets": 7})";
  EXPECT_EQ(compact_outcome<Project>(Path::Value, text), "invalid type: integer `7`, expected a sequence");
  EXPECT_EQ(compact_outcome<Project>(Path::ContentFromText, text), "invalid type: integer `5`, expected a string");
  EXPECT_EQ(compact_outcome<Project>(Path::Text, text), "invalid type: integer `5`, expected a string");
}

TEST(ProjectFile, NumbersThatAreNotFiniteAreRefusedInFiles) {
  Project p = full_project();
  // The bad number sits inside a nested record, so the message has to name that record and its
  // key, not the project.
  p.cabinets[1].width = std::numeric_limits<double>::infinity();
  const auto text = project_to_text(p);
  ASSERT_FALSE(text);
  EXPECT_NE(text.error().find("Cabinet"), std::string::npos) << text.error();
  EXPECT_NE(text.error().find("width"), std::string::npos) << text.error();
  // The value keeps the number as null.
  const json::Value v = serialize_project_value(p);
  EXPECT_NE(json::to_compact(v).find(R"("width":null)"), std::string::npos);

  Catalog c;
  // NaN does not compare equal to zero, so the rule that leaves out zero prices does not hide it
  // from the check.
  c.pricing.cutting = std::nan("");
  const auto catalog = serialize_catalog_text(c);
  ASSERT_FALSE(catalog);
  EXPECT_NE(catalog.error().find("cutting"), std::string::npos) << catalog.error();
}

TEST(ProjectFile, TextsThatAreNotUtf8AreMended) {
  // 0xff can never occur in UTF-8. The literal is split because the "c" that follows would
  // otherwise be read as another hex digit of the escape.
  Project p = named("Kü\xff" "che");
  // 0xc3 opens a two-byte sequence that never continues. It becomes one replacement character,
  // U+FFFD, whose bytes are ef bf bd.
  p.materials.push_back({.name = "\xc3", .thickness = 16});
  const auto text = project_to_text(p);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"name\": \"Kü\xef\xbf\xbd" "che\""), std::string::npos) << *text;
  const auto back = json::from_text<Project>(*text);
  ASSERT_TRUE(back) << back.error();
  // The original bytes are gone after a save, so the result is compared with the mended text and
  // not with the project that was written.
  EXPECT_EQ(back->name, "Kü\xef\xbf\xbd" "che");
  EXPECT_EQ(back->materials[0].name, "\xef\xbf\xbd");
  // The value form mends texts the same way as the file text.
  EXPECT_EQ(json::from_json<Project>(serialize_project_value(p))->name, back->name);
}

// Every key a writer leaves out reads back as the value it held.
template <class R>
void expect_skipped_values_read_back(const R& r) {
  // One trip through the value form: the keys left out are absent from it, so the reader has to
  // supply those members itself.
  const auto back = json::from_json<R>(json::to_json(r));
  ASSERT_TRUE(back) << back.error();
  const json::RecordTable& t = json::record_table<R>();
  for (const json::FieldEntry& f : t.fields) {
    // Only fields whose rule applies to this very record matter here; the ones that were written
    // are covered by the round-trip checks.
    if (f.skip == json::Skip::Never || !f.skipped(&r)) continue;
    // The member read back, compared by its written value.
    json::ValueBuilder want, got;
    // Writes the member directly from both records, although the record writer left it out. For
    // empty guides in a project, both sides give an empty list.
    f.write(want, &r);
    f.write(got, &*back);
    EXPECT_EQ(json::to_compact(got.take()), json::to_compact(want.take())) << t.name << " `" << f.key << "`";
  }
}

TEST(ProjectFile, FullProjectMatchesTheGoldenText) {
  const Project p = full_project();
  const auto text = project_to_text(p);
  ASSERT_TRUE(text) << text.error();
  const std::string golden = read_file(VELK_TESTDATA "/full_project.velk");
  // Tells a missing or unreadable file apart from a text that differs.
  ASSERT_FALSE(golden.empty()) << "missing testdata/full_project.velk";
  // An exact comparison: a change in key order, spacing or a skip rule shows up here, as does a
  // newline at the end of the golden file.
  EXPECT_EQ(*text, golden);
  // project.get replies with the project's value: the same keys and values as the file.
  EXPECT_EQ(json::to_compact(serialize_project_value(p)), json::to_compact(*json::parse(*text)));
  // The tools palette hands fastener.def the definition's value, as project.get lists it.
  const json::Value value = serialize_project_value(p);
  const json::Value* defs = value.find("fastener_defs");
  ASSERT_NE(defs, nullptr);
  EXPECT_EQ(def_to_value_gui(p.fastener_defs[0]), defs->as_array()[0]);
}

TEST(ProjectFile, FullProjectReadsBackFromEveryFormAndSource) {
  const Project p = full_project();
  // A default Status means success.
  EXPECT_EQ(json::check_round_trip(p), Status{});
  // The project itself must stay an object in this text, because its reader refuses a sequence at
  // the root.
  expect_reads_back(p, json::to_pretty(array_form(p)), "arrays", text_paths);
  expect_skipped_values_read_back(p);
  // The full project leaves few keys out, while this one triggers all seven skip rules of the
  // project table.
  expect_skipped_values_read_back(named("A"));
  expect_skipped_values_read_back(Offcut{.material = "M"});
}

}  // namespace
}  // namespace velk
