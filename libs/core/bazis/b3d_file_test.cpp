#include "core/bazis/b3d_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/bazis/testing/b3d_writer.h"

namespace velk {
namespace {

using namespace velk::test;

// Root "Root" (an Obj) with one child "Thick" of type 5 holding 16.0: the dictionary is Root,
// Thick, so the root starts at 30 and the child at 39.
WNode two_nodes() { return obj("Root", {f64("Thick", 16.0)}); }

std::string u32_bytes(std::uint32_t v) {
  std::string s;
  put_u32(s, v);
  return s;
}

B3dError error_of(const std::string& bytes) {
  auto r = read_b3d(bytes);
  EXPECT_FALSE(r.has_value());
  return r ? B3dError{} : r.error();
}

TEST(ReadB3d, RefusesBrokenFilesWithMessageAndOffset) {
  const std::string stored = b3d_magic + b3d_marker + '\0';
  std::string bad_type = b3d_file({two_nodes()});
  bad_type[39 + 8] = '\x0A';
  std::string bad_index = b3d_file({two_nodes()});
  bad_index.replace(30, 4, u32_bytes(0xFFFFFFFEu));
  std::string index_at_size = b3d_file({two_nodes()});
  index_at_size.replace(39, 4, u32_bytes(2));
  std::string many_children = b3d_file({two_nodes()});
  many_children.replace(34, 4, u32_bytes(5));
  std::string long_str = b3d_file({obj("Root", {str("S", "ab")})});
  long_str.replace(long_str.size() - 8, 4, u32_bytes(3));
  std::string dictionary = stored + u32_bytes(1000000);
  dictionary.resize(100, '\0');
  const std::string compressed = b3d_magic + b3d_marker + '\x01';
  const std::string stream = zlib_stream(section_body(two_nodes()));
  std::string corrupt = compressed + stream;
  corrupt[9] = '\x00';  // a header whose check bits fail
  // A section body that breaks inside the inflated bytes: the offset counts there.
  std::string body = section_body(two_nodes());
  body[30 + 8] = '\x0B';  // the child's type byte
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
    std::uint64_t offset;
  };
  const Case cases[] = {
      {"three bytes", "BZ8", "no BZ85 signature", 0},
      {"other magic", "BZ86" + b3d_marker + '\0', "no BZ85 signature", 0},
      {"magic alone", "BZ85", "no sections", 4},
      {"no marker", "BZ85abcdefgh", "no sections", 4},
      {"marker without flag", b3d_magic + b3d_marker, "data ends early, 1 bytes needed", 8},
      {"flag without body", stored, "data ends early, 4 bytes needed", 9},
      {"dictionary count", dictionary, "length 1000000 exceeds the rest of the file", 13},
      {"name index -2", bad_index, "name index -2 outside the dictionary", 30},
      {"name index equal to the size", index_at_size, "name index 2 outside the dictionary", 39},
      {"unknown type", bad_type, "unknown type 10 of “Thick”", 39},
      {"more children than bytes", many_children, "length 5 exceeds the rest of the file", 38},
      {"Str longer than the rest", long_str, "length 3 exceeds the rest of the file", long_str.size() - 4},
      {"corrupt zlib", corrupt, "zlib: corrupt deflate stream", 9},
      {"cut zlib", compressed + stream.substr(0, stream.size() - 3), "zlib: incomplete deflate stream", 9},
      {"inside a compressed body", compressed + zlib_stream(body), "unknown type 11 of “Thick”", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.bytes), (B3dError{c.message, c.offset}));
  }
  EXPECT_EQ(b3d_error_text({"no sections", 4}), "b3d: no sections (offset 4)");
}

// A compressed section is read as it inflates: the faults of a whole stored section come out the
// same, at the same offsets inside the inflated bytes, also for a count checked only at the
// stream's end, and before a fault that reading on after that count would meet.
TEST(ReadB3d, ACompressedSectionFailsAsItsInflatedBytesWouldStored) {
  const std::string body = section_body(two_nodes());  // the root at 21, its child at 30
  const auto with = [&](std::size_t at, std::string bytes) {
    std::string changed = body;
    changed.replace(at, bytes.size(), bytes);
    return changed;
  };
  std::string long_str = section_body(obj("Root", {str("S", "ab")}));
  long_str.replace(long_str.size() - 8, 4, u32_bytes(3));
  std::string claims_then_breaks = with(25, u32_bytes(5));
  claims_then_breaks[30 + 8] = '\x0B';
  std::string dictionary = u32_bytes(1000000);
  dictionary.resize(91, '\0');
  struct Case {
    const char* what;
    std::string body;
    std::string message;
    std::uint64_t offset;
  };
  const Case cases[] = {
      {"dictionary count", dictionary, "length 1000000 exceeds the rest of the file", 4},
      {"more children than bytes", with(25, u32_bytes(5)), "length 5 exceeds the rest of the file", 29},
      {"a claim before another fault", claims_then_breaks, "length 5 exceeds the rest of the file", 29},
      {"a child cut short", body.substr(0, body.size() - 3), "data ends early, 8 bytes needed", 39},
      {"Str longer than the rest", long_str, "length 3 exceeds the rest of the file", long_str.size() - 4},
      {"name index -2", with(21, u32_bytes(0xFFFFFFFEu)), "name index -2 outside the dictionary", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(b3d_magic + b3d_marker + '\x01' + zlib_stream(c.body)), (B3dError{c.message, c.offset}));
  }
  // A count that the rest of the section does hold passes, though its elements reach past the
  // bytes at hand (360 KB of them).
  std::string wide = u32_bytes(0) + u32_bytes(0xFFFFFFFFu) + u32_bytes(40000) + '\0';
  for (int i = 0; i < 40000; ++i) wide += u32_bytes(0xFFFFFFFFu) + u32_bytes(0) + '\0';
  auto read = read_b3d(b3d_magic + b3d_marker + '\x01' + zlib_stream(wide));
  ASSERT_TRUE(read) << b3d_error_text(read.error());
  EXPECT_EQ(read->roots[0].children().size(), 40000u);
}

// Bytes after the root inside a stream are inflated, checked and counted against the budget, and
// dropped: the tree is the same as without them.
TEST(ReadB3d, BytesAfterTheRootOfACompressedSectionAreReadAndDropped) {
  const std::string body = section_body(obj("Root", {str("S", "text"), blob("B", std::string(300000, 'b'))}));
  const std::string padded = body + std::string(20 << 20, '\0');
  auto plain = read_b3d(b3d_magic + b3d_marker + '\x01' + zlib_stream(body));
  const std::string file = b3d_magic + b3d_marker + '\x01' + zlib_stream(padded) + section(obj("Next"));
  auto read = [&](std::uint64_t budget) {
    return read_b3d(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), budget);
  };
  auto with_padding = read(padded.size());
  ASSERT_TRUE(plain && with_padding);
  EXPECT_EQ(with_padding->roots.size(), 2u);
  EXPECT_EQ(with_padding->roots[0], plain->roots[0]);
  EXPECT_EQ(read(padded.size() - 1).error(), (B3dError{"the sections unpack to more than 512 MB", 9}));
  std::string broken = file;
  broken[9 + zlib_stream(padded).size() - 1] ^= 1;  // the check at the stream's end
  EXPECT_EQ(error_of(broken), (B3dError{"zlib: corrupt deflate stream", 9}));
}

TEST(ReadB3d, ReadsStoredAndCompressedSectionsBackToBack) {
  // The compressed section's stream is followed at once by a stored one, then by stray bytes.
  const std::string bytes =
      b3d_magic + section(two_nodes(), true) + section(obj("Second", {i32("N", -3)})) + "stray";
  auto file = read_b3d(bytes);
  ASSERT_TRUE(file) << b3d_error_text(file.error());
  ASSERT_EQ(file->roots.size(), 2u);
  const B3dNode& root = file->roots[0];
  EXPECT_EQ(root.name, "Root");
  EXPECT_EQ(root.value().kind, B3dValue::Kind::Obj);
  ASSERT_EQ(root.children().size(), 1u);
  EXPECT_EQ(root.children()[0].name, "Thick");
  EXPECT_EQ(root.children()[0].value().numeric(), 16.0);
  EXPECT_EQ(file->root("Second")->child("N")->value().integer(), -3);
  EXPECT_EQ(file->root("Third"), nullptr);
}

TEST(ReadB3d, DecodesNamesAndTexts) {
  // A lone high surrogate, a pair, a NUL and Cyrillic; a Latin-1 name; a node without a name.
  const WNode root = obj("Caf\xE9", {str_units("S", {'a', 0xD800, 'b', 0xD83D, 0xDE00, 0, 0x0416}), nil("")});
  auto file = read_b3d(b3d_file({root}));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->roots[0].name, "Café");
  EXPECT_EQ(file->roots[0].children()[0].value().data, std::string("a\uFFFDb\U0001F600\0Ж", 12));
  EXPECT_EQ(file->roots[0].children()[1].name, "");
  EXPECT_EQ(file->roots[0].children()[1].value().kind, B3dValue::Kind::Nil);
}

TEST(ReadB3d, EveryKindOfValueKeepsItsChildren) {
  // Each kind with a short and a long list of children below it (a long list is gathered before
  // it is stored), and without any: the value, the names and the children read back alike.
  struct Case {
    WNode node;
    B3dValue value;
  };
  using K = B3dValue::Kind;
  const std::vector<Case> cases{
      {obj("O"), {K::Obj}},
      {flag("T", true), {K::True}},
      {flag("F", false), {K::False}},
      {u8("U", 200), {K::U8, 200}},
      {i32("I", -7), {K::I32, -7}},
      {f64("D", 2.5), {K::F64, 2.5}},
      {str("S", "text"), {K::Str, 0, "text"}},
      {blob("B", std::string("\0\1", 2)), {K::Blob, 0, std::string_view("\0\1", 2)}},
      {nil("N"), {K::Nil}},
      {date_time("W", 45000.25), {K::DateTime, 45000.25}},
  };
  for (const Case& c : cases) {
    for (std::size_t count : {0u, 2u, 70u}) {
      WNode node = c.node;
      for (std::size_t i = 0; i < count; ++i) node.children.push_back(i32(i % 2 ? "Odd" : "Even", int(i)));
      auto file = read_b3d(b3d_file({obj("Root", {node, str("After", "x")})}));
      ASSERT_TRUE(file) << b3d_error_text(file.error());
      const B3dNode& read = file->roots[0].children()[0];
      SCOPED_TRACE(c.node.name + " with " + std::to_string(count));
      EXPECT_EQ(read.name, c.node.name);
      EXPECT_EQ(read.value(), c.value);
      ASSERT_EQ(read.children().size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(read.children()[i].name, i % 2 ? "Odd" : "Even");
        EXPECT_EQ(read.children()[i].value().integer(), std::int64_t(i));
      }
      EXPECT_EQ(file->roots[0].child("After")->value().data, "x");
    }
  }
}

TEST(ReadB3d, NodesShareTheirDictionaryNames) {
  WNode root = obj("Root");
  for (int i = 0; i < 3; ++i) root.children.push_back(obj(std::string(1000, 'n')));
  auto file = read_b3d(b3d_file({root}));
  ASSERT_TRUE(file);
  const auto& c = file->roots[0].children();
  EXPECT_EQ(c[0].name.view().data(), c[2].name.view().data());
}

TEST(ReadB3d, DepthStopsBelow256Levels) {
  auto chain = [](int levels) {
    WNode n = obj("L");
    for (int i = 0; i < levels; ++i) n = obj("L", {n});
    return n;
  };
  EXPECT_TRUE(read_b3d(b3d_file({chain(256)})));  // root plus 256 levels
  // The 258th node starts after the magic, marker, flag, the dictionary (4 + 4 + 1) and 257 nodes.
  EXPECT_EQ(error_of(b3d_file({chain(257)})), (B3dError{"tree too deep", 9 + 9 + 257 * 9}));
}

TEST(ReadB3d, CompressedSectionsShareOneInflateBudget) {
  const std::string body = section_body(obj("Root", {blob("B", std::string(1000, 'x'))}));
  const std::uint64_t size = body.size();
  const std::string one = b3d_marker + '\x01' + zlib_stream(body);
  const std::string file = b3d_magic + one + one;
  auto read = [&](const std::string& bytes, std::uint64_t budget) {
    return read_b3d(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), budget);
  };
  EXPECT_TRUE(read(b3d_magic + one, size));  // exactly the budget passes
  EXPECT_EQ(read(b3d_magic + one, size - 1).error(),
            (B3dError{"the sections unpack to more than 512 MB", 9}));
  EXPECT_TRUE(read(file, 2 * size));
  EXPECT_EQ(read(file, 2 * size - 1).error(),
            (B3dError{"the sections unpack to more than 512 MB", 4 + one.size() + 5}));
  // Stored sections cost nothing.
  EXPECT_TRUE(read(b3d_magic + section(obj("Root", {blob("B", std::string(1000, 'x'))})), 0));
}

// A section that inflates to megabytes: the output buffer grows many times over and keeps every
// byte, and a budget that is not a whole number of pages still stops it exactly.
TEST(ReadB3d, BigCompressedSectionsKeepEveryByte) {
  std::string bytes(3'000'001, '\0');
  std::uint32_t x = 69;
  for (char& b : bytes) b = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  const std::string body = section_body(obj("Root", {blob("B", bytes)}));
  const std::string file = b3d_magic + b3d_marker + '\x01' + zlib_stream(body);
  auto read = [&](std::uint64_t budget) {
    return read_b3d(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), budget);
  };
  auto whole = read(body.size());
  ASSERT_TRUE(whole);
  const B3dNode* blob_node = whole->roots.at(0).child("B");
  ASSERT_NE(blob_node, nullptr);
  EXPECT_TRUE(blob_node->value().data == bytes);
  EXPECT_EQ(read(body.size() - 1).error(), (B3dError{"the sections unpack to more than 512 MB", 9}));
}

// A compressed section whose root holds `count` empty unnamed children: 9 bytes each, which
// deflate squeezes to almost nothing.
std::string empty_children_file(std::uint32_t count) {
  std::string body = u32_bytes(0) + u32_bytes(0xFFFFFFFFu) + u32_bytes(count) + '\0';
  const std::string empty = u32_bytes(0xFFFFFFFFu) + u32_bytes(0) + '\0';
  body.reserve(body.size() + std::size_t(count) * empty.size());
  for (std::uint32_t i = 0; i < count; ++i) body += empty;
  return b3d_magic + b3d_marker + '\x01' + zlib_stream(body, 9);
}

TEST(ReadB3d, NodesStayProportionalToTheFileSize) {
  // 2 MB of empty nodes in a file of a few kilobytes is refused at the first node past the budget.
  const std::string bomb = empty_children_file(220000);
  const std::uint64_t budget = b3d_node_budget(bomb.size());
  ASSERT_LT(budget, 220000u);
  EXPECT_EQ(error_of(bomb), (B3dError{"too many nodes for a file of this size", 13 + 9 * (budget - 1)}));
  // Below the budget the same kind of file reads, and its tree takes a small multiple of its bytes.
  auto small = read_b3d(empty_children_file(60000));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->roots[0].children().size(), 60000u);
  EXPECT_LT(small->store->bytes(), 60000u * 9 * 16);
}

TEST(B3dValueText, OneLineForms) {
  using K = B3dValue::Kind;
  static constexpr char controls[] = "a\\b\"c\td\re\nf\0g\x01h\u200Bi Ж";
  const std::string twelve(12, 'x');
  struct Case {
    B3dValue value;
    std::string text;
  };
  const Case cases[] = {
      {{K::Obj}, ""},
      {{K::True}, "True"},
      {{K::False}, "False"},
      {{K::Nil}, "Nil"},
      {{K::Str, 0, "Shelf"}, "\"Shelf\""},
      {{K::Str, 0, std::string_view(controls, sizeof controls - 1)}, "\"a\\\\b\\\"c\\td\\re\\nf\\0g\\u{1}h\\u{200b}i Ж\""},
      {{K::Blob, 0, twelve}, "<12 bytes>"},
      {{K::U8, 7}, "U8(7)"},
      {{K::I32, -3}, "I32(-3)"},
      {{K::F64, 16}, "F64(16.0)"},
      {{K::F64, 0.1}, "F64(0.1)"},
      {{K::F64, 1e-5}, "F64(1e-5)"},
      {{K::F64, 1.5e16}, "F64(1.5e16)"},
      {{K::F64, std::nan("")}, "F64(NaN)"},
      {{K::F64, -std::numeric_limits<double>::infinity()}, "F64(-inf)"},
      {{K::DateTime, 45123.5}, "DateTime(45123.5)"},
  };
  for (const Case& c : cases) EXPECT_EQ(b3d_value_text(c.value), c.text);
}

}  // namespace
}  // namespace velk
