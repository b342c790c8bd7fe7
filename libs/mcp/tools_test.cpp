/*
 * Tests the MCP tools mostly as a caller sees them: a session is made, tools are called with JSON
 * text, and the answers are compared word for word. Argument helpers, line formatting and the
 * picture functions are also tested directly, where exact inputs are easier to give. Pictures are
 * decoded back into pixels or read from their PNG header. Most tests hold their own session, but
 * the language and TMPDIR belong to the whole process, so the tests that change them put them
 * back.
 */
#include <cairo.h>

#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/testing/json_literal.h"
#include "core/i18n/language.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/base64.h"
#include "core/util/testing/test_folder.h"
#include "mcp/content.h"
#include "mcp/pictures.h"
#include "mcp/run_folder.h"
#include "mcp/session.h"
#include "mcp/testing/tool_calls.h"
#include "mcp/tool_lines.h"
#include "mcp/tool_list.h"

namespace velk {
namespace {

using test::call;
using test::j;

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // premultiplied ARGB
  // Rows follow each other without padding, so row y starts at y * width. Nothing checks the
  // range; assert the picture's size before reading pixels.
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Cairo pulls the PNG through a callback, and `reader` keeps how far it has got between calls.
// Bytes that are not a readable PNG give a picture of 0 × 0 without pixels, so a size check in the
// test fails instead of the decoder.
Png decode(const std::string& bytes) {
  struct Reader {
    const std::string* bytes;
    std::size_t at = 0;
  } reader{&bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // `at` never passes the size, so the subtraction cannot wrap. A request for more than is
        // left is refused whole, which keeps the copy inside the string.
        if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  Png png;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    png.width = cairo_image_surface_get_width(s);
    png.height = cairo_image_surface_get_height(s);
    // Cairo may pad its rows, so a row is found by the stride and not by width * 4.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < png.height; ++y)
      for (int x = 0; x < png.width; ++x) {
        std::uint32_t p;
        std::memcpy(&p, data + y * stride + x * 4, 4);
        png.pixels.push_back(p);
      }
  }
  // Cairo returns a surface object even when reading fails, so it is released on both paths.
  cairo_surface_destroy(s);
  return png;
}

// Bad base64 marks the test as failed but returns an empty string, so the caller still runs on and
// must check the size before it reads bytes.
std::string unbase64(std::string_view text) {
  const Result<std::vector<std::uint8_t>> bytes = base64_decode(text);
  EXPECT_TRUE(bytes);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Sets only the box and the kind, and leaves the rest of the part at its defaults.
BuiltPart box_part(Point origin, Point size, Kind kind = Kind::Body) {
  BuiltPart p;
  p.box_origin = origin;
  p.box_size = size;
  p.kind = kind;
  return p;
}

// An empty project is an answer for parts (the header alone) and cut, but an error for both
// pictures. Tool names are case-sensitive, and disconnecting without a link succeeds. The
// window_connect line expects that no VELK window can be reached where the test runs.
TEST(McpTools, ANewSessionHasNothingToListCutOrDraw) {
  McpSession s = new_session();
  EXPECT_EQ(call(s, "parts"), "No. | name | material | length × width × thickness | edge banding L1/L2/W1/W2\n");
  EXPECT_EQ(call(s, "cut"), "No parts.");
  EXPECT_EQ(call(s, "render_front"), "error: the project has no parts");
  EXPECT_EQ(call(s, "render_iso"), "error: no parts");
  EXPECT_EQ(call(s, "window_disconnect"), "Disconnected from the window.");
  EXPECT_TRUE(call(s, "window_connect").starts_with("error: the VELK window is not running or not reachable (velk-"));
  EXPECT_EQ(call(s, "Parts"), "error: unknown tool “Parts”");
  EXPECT_EQ(call(s, "run_script"), "error: source or path is required");
}

TEST(McpTools, CommandsChangeTheProjectWithUndoAndProjectNewEmptiesTheStacks) {
  McpSession s = new_session();
  // The whole project as text serves as a snapshot: equal text after the undo shows that the
  // project is back as it was.
  const std::string before = call(s, "command", R"({"command":"project.get"})");
  EXPECT_EQ(call(s, "command", R"({"command":"material.add","params":{"name":"LDSP","thickness":16}})"), "ok");
  EXPECT_NE(call(s, "command", R"({"command":"project.get"})"), before);
  EXPECT_EQ(call(s, "command", R"({"command":"undo"})"), "ok");
  EXPECT_EQ(call(s, "command", R"({"command":"project.get"})"), before);
  EXPECT_EQ(call(s, "command", R"({"params":{}})"), "error: the “command” parameter is required");
  // A name of the wrong type is answered just like a missing one.
  EXPECT_EQ(call(s, "project_new", R"({"name":7})"), "error: the “name” parameter is required");
  EXPECT_EQ(call(s, "project_new", R"({"name":"Kitchen"})"),
            "An empty project is created. Add a material, an edge banding and a cabinet with commands.");
  // The undo fails because project_new dropped the earlier steps, including any left to undo from
  // before it.
  EXPECT_TRUE(call(s, "command", R"({"command":"undo"})").starts_with("error: "));
}

// A save without a path needs a file the session already knows. Both a save to a path and an
// opened file set it, which is why the later calls of project_save in `s` and `t` pass no
// arguments.
TEST(McpTools, SavesGoOnlyToProjectFilesAndOpenAgain) {
  test::TestFolder dir;
  McpSession s = new_session();
  EXPECT_EQ(call(s, "project_save"), "error: give a path");
  const std::string other = (dir / "notes.txt").string();
  // The path goes through the JSON writer so that characters such as backslashes are escaped.
  EXPECT_EQ(call(s, "project_save", json::to_compact(json::Value(json::Object::from_unsorted({{"path", json::Value(other)}})))),
            "error: a project is saved to a .velk file");
  // The refusal must come before anything is written, so no file may be left behind.
  EXPECT_FALSE(std::filesystem::exists(other));
  call(s, "command", R"({"command":"material.add","params":{"name":"LDSP","thickness":16}})");
  const std::string file = (dir / "k.velk").string();
  const std::string path_args = json::to_compact(json::Value(json::Object::from_unsorted({{"path", json::Value(file)}})));
  EXPECT_EQ(call(s, "project_save", path_args), "Saved: " + file);
  EXPECT_EQ(call(s, "project_save"), "Saved: " + file);  // to the file it was saved to

  McpSession t = new_session();
  EXPECT_EQ(call(t, "project_open", path_args), "Opened " + file + ": parts 0");
  EXPECT_NE(call(t, "command", R"({"command":"project.get"})").find("LDSP"), std::string::npos);
  EXPECT_EQ(call(t, "project_save"), "Saved: " + file);
  EXPECT_TRUE(call(t, "project_open", R"({"path":"/nonexistent/x.velk"})").starts_with("error: /nonexistent/x.velk: "));
}

// The path is checked before the kind, and a missing kind before an unknown one. Each export call
// stops at one of these checks, so a.pdf is not written. A quote needs no path and answers with
// text even for an empty project.
TEST(McpTools, ExportAndQuoteCheckTheirArgumentsFirst) {
  McpSession s = new_session();
  EXPECT_EQ(call(s, "export"), "error: the “path” parameter is required");
  EXPECT_EQ(call(s, "export", R"({"path":"a.pdf"})"), "error: the “kind” parameter is required");
  EXPECT_EQ(call(s, "export", R"({"path":"a.pdf","kind":"pdf"})"), "error: unknown document kind “pdf”");
  EXPECT_TRUE(call(s, "quote").starts_with("materials 0, hardware 0, work 0"));
}

// Numbers written as strings are not converted, and arguments that are not an object hold no
// number. A pair takes the first two elements and ignores a third, but fails when there are fewer
// than two or one of them is not a number. The project extension matches in any case, and the path
// comes back as written.
TEST(McpArguments, NumbersPairsAndProjectPaths) {
  EXPECT_EQ(number_arg(j(R"({"kerf":4})"), "kerf"), 4.0);
  EXPECT_EQ(number_arg(j(R"({"kerf":-2.5})"), "kerf"), -2.5);
  EXPECT_EQ(number_arg(j(R"({"kerf":"4"})"), "kerf"), std::nullopt);
  EXPECT_EQ(number_arg(j(R"([4])"), "kerf"), std::nullopt);
  EXPECT_EQ(number_pair(j("[2800, 2070, 16]").as_array()), (std::pair{2800.0, 2070.0}));
  EXPECT_EQ(number_pair(j("[2800]").as_array()), std::nullopt);
  EXPECT_EQ(number_pair(j(R"([2800, "2070"])").as_array()), std::nullopt);
  EXPECT_EQ(project_file_path("a/K.VELK"), "a/K.VELK");
  EXPECT_EQ(project_file_path("a/k.b3d"), std::nullopt);
  EXPECT_EQ(project_file_path(std::nullopt), std::nullopt);
  // A null reply has nothing to show and becomes "ok"; other values are printed indented with
  // their keys sorted, and an empty array stays on one line.
  EXPECT_EQ(reply_content(json::Value())[0].find("text")->as_string(), "ok");
  EXPECT_EQ(reply_content(j(R"({"b":1,"a":[1,2],"c":[]})"))[0].find("text")->as_string(),
            "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": 1,\n  \"c\": []\n}");
}

// Tools are looked up by their place in the list, so this test also fixes the order. The compact
// schemas have their keys sorted, whatever order they were inserted in.
TEST(McpToolList, FifteenToolsWithTheirSchemas) {
  const json::Value list = mcp_tool_list();
  ASSERT_EQ(list.as_array().size(), 15u);
  const json::Array& tools = list.as_array();
  EXPECT_EQ(tools.front().find("name")->as_string(), "window_connect");
  EXPECT_EQ(tools.back().find("name")->as_string(), "render_front");
  EXPECT_EQ(json::to_compact(*tools[0].find("inputSchema")), R"({"properties":{},"type":"object"})");
  EXPECT_EQ(json::to_compact(*tools[2].find("inputSchema")->find("required")), R"(["name"])");
  const json::Value& exp = *tools[10].find("inputSchema");
  EXPECT_EQ(json::to_compact(*exp.find("required")), R"(["kind","path"])");
  // One entry for each document kind that has an export name; adding such a kind changes this
  // count.
  EXPECT_EQ(exp.find("properties")->find("kind")->find("enum")->as_array().size(), 14u);
  EXPECT_EQ(json::to_compact(*tools[9].find("inputSchema")->find("properties")->find("sheet")),
            R"({"description":"default sheet [length, width]","items":{"type":"number"},"type":"array"})");
  const std::string& command = tools[6].find("description")->as_string();
  EXPECT_TRUE(command.starts_with("Run a command on the project."));
  EXPECT_NE(command.find("Commands:\n- "), std::string::npos);
  EXPECT_FALSE(command.ends_with("\n"));
}

TEST(McpToolLines, UsageRowsAndSheetShares) {
  // The first name has a second line with an article, which must not reach the output, and a price
  // of 0, which must leave the amount out.
  const UsageRow rows[] = {
      {.name = "Board\r\nART-1", .unit = "m²", .quantity = 2.5, .price = 0},
      {.name = "Hinge", .unit = "pcs", .quantity = 3, .price = 0.1},
  };
  EXPECT_EQ(usage_lines_text(rows), "Board — 2.5 m²\nHinge — 3 pcs × 0.1 = 0.30\n");
  // Only the money text follows the language: the amount becomes 0,30 while the quantity and price
  // keep the decimal point.
  set_language("ru");
  EXPECT_EQ(usage_lines_text(rows), "Board — 2.5 m²\nHinge — 3 pcs × 0.1 = 0,30\n");
  // The language outlives this test, so it is set back before others compare English text.
  set_language("en");
  const SheetSpec sheet{1000, 800, 0, 0};
  std::vector<SheetLayout> sheets(3);
  sheets[0].placed = {{.length = 500, .width = 200}};   // one eighth, a half percent rounds to even
  // 875.4 × 800 on a sheet of 1000 × 800 covers 87.54% and rounds up to 88%. The third sheet has
  // nothing placed and gives 0%.
  sheets[1].placed = {{.length = 875.4, .width = 800}};
  EXPECT_EQ(sheet_usage_texts(sheets, sheet), (std::vector<std::string>{"12%", "88%", "0%"}));
}

// The width of 800 less two margins of 20 leaves 760 pixels for 600 mm. At that scale 720 mm takes
// 912 pixels, and the margins bring the height to 952.
TEST(McpPictures, FrontViewFillsTheWidthWithTwentyPixelMargins) {
  const BuiltPart parts[] = {box_part({0, 100, 0}, {600, 720, 16})};
  const Result<std::string> png = render_front_picture(parts, 800, true);
  ASSERT_TRUE(png) << png.error();
  // In a PNG the signature takes 8 bytes, the header chunk's length and type 8 more, width and
  // height 8, and the bit depth 1, so the colour type is byte 25.
  EXPECT_EQ(png->at(25), '\x06');  // colour type RGBA, also for a picture without transparency
  const Png p = decode(*png);
  ASSERT_EQ(p.width, 800);
  ASSERT_EQ(p.height, 952);
  const std::uint32_t paper = 0xFFFAFAFA, beige = 0xFFECDCBE;
  EXPECT_EQ(p.at(10, 476), paper);
  EXPECT_EQ(p.at(790, 476), paper);
  EXPECT_EQ(p.at(400, 10), paper);
  EXPECT_EQ(p.at(400, 942), paper);
  EXPECT_EQ(p.at(400, 476), beige);
  // This point and the next lie about two pixels inside opposite corners of the panel, which spans
  // 20 to 780 across and 20 to 932 down, so a shifted or wrongly scaled panel is noticed.
  EXPECT_EQ(p.at(22, 22), beige);
  EXPECT_EQ(p.at(777, 929), beige);
}

// The height is held between 50 and 8000. The tall part would need 860 / 100 × 1000 + 40 = 8640
// pixels and is cut to 8000; the flat one needs just over 40 and is raised to 50.
TEST(McpPictures, SizesLimitsAndFronts) {
  const BuiltPart tall[] = {box_part({0, 0, 0}, {100, 1000, 16})};
  EXPECT_EQ(decode(*render_front_picture(tall, 900, true)).height, 8000);
  const BuiltPart flat[] = {box_part({0, 0, 0}, {1000, 1, 16})};
  EXPECT_EQ(decode(*render_front_picture(flat, 100, true)).height, 50);
  const BuiltPart door[] = {box_part({0, 0, 0}, {400, 700, 16}, Kind::Door)};
  // With doors hidden a lone door leaves nothing to draw, which is the same error as having no
  // parts. The two picture functions word it differently.
  EXPECT_EQ(render_front_picture(door, 800, false).error(), "the project has no parts");
  EXPECT_EQ(render_picture(door, 800, false).error(), "no parts");
  const Png iso = decode(*render_picture(door, 900, true));
  EXPECT_EQ(iso.width, 900);
  EXPECT_GT(iso.height, 50);
  // A part without width gives no scale to fit the picture to, so it counts as nothing to draw.
  const BuiltPart nothing_wide[] = {box_part({0, 0, 0}, {0, 700, 16})};
  EXPECT_EQ(render_front_picture(nothing_wide, 800, true).error(), "the project has no parts");
}

// The endless loop ends at the script engine's iteration limit. Both source and path are given
// here, and the answer comes from the loop, so the source wins and the missing file is not
// reported; the last call, with the path alone, does report it.
TEST(McpTools, AFailingScriptLeavesTheModelUnchanged) {
  McpSession s = new_session();
  const std::string before = call(s, "command", R"({"command":"project.get"})");
  const std::string answer = call(s, "run_script", R"({"source":"for(;;){}","path":"/nonexistent/x.js"})");
  EXPECT_TRUE(answer.starts_with("error: ")) << answer;
  EXPECT_TRUE(answer.ends_with("\nError: RuntimeLimitError: reached the maximum number of iteration loops on this "
                               "execution (the model is unchanged)"))
      << answer;
  EXPECT_EQ(call(s, "command", R"({"command":"project.get"})"), before);
  EXPECT_TRUE(call(s, "run_script", R"({"path":"/nonexistent/x.js"})").starts_with("error: /nonexistent/x.js"));
}

// A script given as text finds its folder empty whether the run before wrote into it, wrote
// nothing, or the folder kept for it was removed meanwhile.
TEST(McpTools, EveryScriptGivenAsTextStartsInAnEmptyFolder) {
  test::TestFolder temp;
  const char* old_tmp = ::getenv("TMPDIR");
  // Copied before setenv, because changing the environment may invalidate the pointer that getenv
  // returned.
  const std::string saved = old_tmp ? old_tmp : "";
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  // Drops a folder that an earlier test may have left kept, so that the first run here makes its
  // own under the new TMPDIR.
  remove_kept_folder();
  McpSession s = new_session();
  const auto listed = [&] {
    return call(s, "run_script", R"js({"source":"console.log(JSON.stringify(require('fs').readdirSync('.')))"})js");
  };
  // The answer is the script's console output, a line break and the summary. A script that prints
  // nothing therefore answers with text that starts with the break.
  const std::string empty = "[]\nchanges: 0, dialogs: 0";
  EXPECT_EQ(listed(), empty);
  EXPECT_EQ(call(s, "run_script", R"js({"source":"var x = 1;"})js"), "\nchanges: 0, dialogs: 0");
  EXPECT_EQ(call(s, "run_script", R"js({"source":"require('fs').writeFileSync('left.txt', 'x')"})js"),
            "\nchanges: 0, dialogs: 0");
  EXPECT_EQ(listed(), empty);
  EXPECT_EQ(call(s, "run_script", R"js({"source":"require('fs').mkdirSync('sub')"})js"), "\nchanges: 0, dialogs: 0");
  EXPECT_EQ(listed(), empty);
  // A design command that writes a file at its path writes it in the folder too.
  EXPECT_EQ(call(s, "run_script", R"js({"source":"__exec('catalog.save', {path: 'catalogue.json'})"})js"),
            "\nchanges: 1, dialogs: 0");
  EXPECT_EQ(listed(), empty);
  // The folder kept for the next run goes, and a folder of that name with a file comes instead.
  std::vector<std::filesystem::path> kept;
  // The kept folder's name is not known to the test, so it is found as the only entry in the
  // temporary folder; the assertion guards the use of kept[0] below.
  for (const auto& e : std::filesystem::directory_iterator(temp.path())) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  std::filesystem::remove_all(kept[0]);
  EXPECT_EQ(listed(), empty);
  EXPECT_EQ(call(s, "run_script", R"js({"source":"require('fs').writeFileSync('late.txt', 'x')"})js"),
            "\nchanges: 0, dialogs: 0");
  EXPECT_EQ(listed(), empty);
  remove_kept_folder();
  // Nothing else may be left in the temporary folder once the kept one is removed.
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
  // `old_tmp` is only tested for null here, and the value comes from the copy. A variable that was
  // not set is removed again, since an empty one is not the same.
  if (old_tmp) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// Uses EXPECT because ASSERT works only in functions that return void. The path is put into the
// JSON unescaped, so VELK_TESTDATA must hold no quotes or backslashes.
McpSession one_panel_session() {
  McpSession s = new_session();
  const std::string path = VELK_TESTDATA "/one_panel.velk";
  EXPECT_EQ(call(s, "project_open", R"({"path":")" + path + R"("})"), "Opened " + path + ": parts 1");
  return s;
}

TEST(McpTools, AProjectsPartsListCuttingAndMaterials) {
  McpSession s = one_panel_session();
  EXPECT_EQ(call(s, "parts"),
            "No. | name | material | length × width × thickness | edge banding L1/L2/W1/W2\n"
            "1 | Side | B16 | 720.0 × 600.0 × 16 | ----\n");
  // A sheet of one number and a kerf given as a string are passed over without an error, and the
  // sheet stays 2800 × 2070. The part covers 720 × 600 of it, about 7.45%, printed as 7%.
  EXPECT_EQ(call(s, "cut", R"({"sheet":[3000],"kerf":"9"})"), "B16 (sheet 2800×2070): sheets 1, usage 7%\n");
  EXPECT_EQ(call(s, "smeta"), "B16 — 0.6 m² × 100 = 60\nTotal: 60, weight 0 kg");
}

TEST(McpTools, TheFrontPictureToolReadsWidthOnlyAsAWholeNumber) {
  McpSession s = one_panel_session();
  struct Case {
    std::string arguments;
    int width;
  };
  // A positive whole width is held between 100 and 4000, so 50 becomes 100 and 5000 becomes 4000.
  // A missing, negative, fractional or string width falls back to 800.
  const Case cases[] = {{"{}", 800},           {R"({"width":800})", 800},  {R"({"width":50})", 100},
                        {R"({"width":5000})", 4000}, {R"({"width":-5})", 800}, {R"({"width":640.5})", 800},
                        {R"({"width":"640"})", 800}};
  for (const Case& c : cases) {
    ToolResult r = mcp_call_tool(s, "render_front", j(c.arguments));
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->front().find("mimeType")->as_string(), "image/png");
    // The size from the PNG header: width at byte 16, height at 20, both big-endian.
    const std::string png = unbase64(r->front().find("data")->as_string());
    // The height ends at byte 23, so the header reads below need at least 24 bytes.
    ASSERT_GT(png.size(), 24u);
    const auto word = [&](std::size_t at) {
      // Each char goes through uint8_t first; where char is signed, a byte of 0x80 or more would
      // otherwise spread ones over the higher bits.
      return (std::uint32_t(std::uint8_t(png[at])) << 24) | (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
             (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
    };
    EXPECT_EQ(word(16), static_cast<std::uint32_t>(c.width)) << c.arguments;
    // The file's panel is 600 wide and 720 high like the box in the front view test, so the same
    // width gives the same height of 952.
    if (c.width == 800) {
      EXPECT_EQ(word(20), 952u);
    }
  }
  // The one panel is not a door, so it is still drawn with doors off, and without a width the
  // picture takes the default of 900.
  ToolResult iso = mcp_call_tool(s, "render_iso", j(R"({"doors":false})"));
  ASSERT_TRUE(iso) << iso.error();
  EXPECT_EQ(decode(unbase64(iso->front().find("data")->as_string())).width, 900);
}

}  // namespace
}  // namespace velk
