// `velk dump` and `velk import` run as a user runs them, on files built by the test-only writer
// and on real Bazis hardware models.
#include <sys/stat.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

#include "core/bazis/inflate.h"
#include "core/bazis/testing/model_fixtures.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_file.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/expand/load_project.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using namespace velk::test;

// Root "Root" with a child "Thick" of type 5 holding 16.0; the child's type byte sits at 47.
const std::string two_nodes = b3d_file({obj("Root", {f64("Thick", 16.0)})});

TEST(DumpCli, PrintsTheTreeToTheDepthAsked) {
  TestFolder dir;
  make_file(dir / "f.b3d", two_nodes);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Depth 0 is the root alone, and each level below it is indented by two more spaces. "+0" reads
  // as 0, while "x" and "-0" are no unsigned decimals and so print the whole tree. The root has an
  // empty value text, which leaves the space after its name at the end of the line.
  const Case cases[] = {
      {{"dump", "f.b3d"}, "Root \n  Thick F64(16.0)\n"},
      {{"dump", "f.b3d", "0"}, "Root \n"},
      {{"dump", "f.b3d", "+0"}, "Root \n"},
      {{"dump", "f.b3d", "1"}, "Root \n  Thick F64(16.0)\n"},
      {{"dump", "f.b3d", "x"}, "Root \n  Thick F64(16.0)\n"},
      {{"dump", "f.b3d", "-0"}, "Root \n  Thick F64(16.0)\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_velk(dir.path(), c.args);
    EXPECT_EQ(r.status, 0) << c.args.back();
    EXPECT_EQ(r.out, c.out) << c.args.back();
    EXPECT_EQ(r.err, "");
  }
}

TEST(DumpCli, ReportsFilesThatAreNoModel) {
  TestFolder dir;
  std::string bad_type = two_nodes;
  // Changes the type of "Thick" from 5 to 10, a type the reader does not know. The offset 39 in
  // the expected error lies eight bytes before the changed byte.
  bad_type[47] = '\x0A';
  make_file(dir / "t.b3d", "BZ8");
  make_file(dir / "m.b3d", "BZ85");
  // The length is given because the bytes include zeros: as a plain C string the text would end
  // after five bytes. The file stops at 9 bytes, so the next read of four bytes fails at offset 9.
  make_file(dir / "e.b3d", std::string("BZ85\x01\x00\x00\xFF\x00", 9));
  make_file(dir / "f.b3d", bad_type);
  // Opening a pipe for reading normally waits for a writer, and none ever comes here. The command
  // has to refuse it by its file type, or this test would hang.
  ASSERT_EQ(::mkfifo((dir / "pipe.b3d").c_str(), 0600), 0);
  struct Case {
    const char* file;
    std::string err;
  };
  const Case cases[] = {
      {"t.b3d", "error: t.b3d: b3d: no BZ85 signature (offset 0)\n"},
      {"m.b3d", "error: m.b3d: b3d: no sections (offset 4)\n"},
      {"e.b3d", "error: e.b3d: b3d: data ends early, 4 bytes needed (offset 9)\n"},
      {"f.b3d", "error: f.b3d: b3d: unknown type 10 of “Thick” (offset 39)\n"},
      {"pipe.b3d", "error: pipe.b3d: not a regular file\n"},
      {"missing.b3d", "error: missing.b3d: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_velk(dir.path(), {"dump", c.file});
    EXPECT_EQ(r.status, 1) << c.file;
    // The whole file is read before the first line is printed, so a broken one leaves no partial
    // tree.
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_EQ(r.err, c.err);
  }
  // In Russian the whole line is translated.
  const Outcome ru = run_velk(dir.path(), {"--lang", "ru", "dump", "m.b3d"});
  EXPECT_EQ(ru.err, translate_ru("error: m.b3d: b3d: no sections (offset 4)") + "\n");
  // Without this the check before it would also pass if both sides had stayed English.
  EXPECT_NE(ru.err, "error: m.b3d: b3d: no sections (offset 4)\n");
}

TEST(DumpCli, RealHardwareModelsDump) {
  for (const auto& e : std::filesystem::directory_iterator(VELK_BAZIS_TESTDATA)) {
    if (e.path().extension() != ".fr3d") continue;
    TestFolder dir;
    const Outcome r = run_velk(dir.path(), {"dump", e.path().string()});
    EXPECT_EQ(r.status, 0) << e.path();
    // Roots start at the left edge, so "Document" right after a line break is a second root beside
    // "Header". The four spaces before "Name" put it two levels below a root.
    EXPECT_TRUE(r.out.starts_with("Header \n  Version U8(8)\n")) << e.path();
    EXPECT_NE(r.out.find("\nDocument \n"), std::string::npos);
    EXPECT_NE(r.out.find("    Name \"Фрагмент\"\n"), std::string::npos);
  }
}

// Two panels of one group and a loose one, of two materials.
std::string small_model() {
  // Side and Shelf share one material text and the door has another, which gives the "parts 3,
  // materials 2" the tests expect.
  const WNode side = panel("Side", 16, rect_segs(0, 0, 600, 400), {str("Mat", "Chipboard\rC-16")});
  const WNode door = panel("Фасад", 18, rect_segs(0, 0, 700, 400), {str("Mat", "MDF"), trans({0, 0, 400})});
  const WNode shelf = panel("Shelf", 16, rect_segs(0, 0, 600, 300), {str("Mat", "Chipboard\rC-16"), trans({0, 0, 800})});
  return b3d_file({document({group("Carcass", {side, door}), shelf})}, true);
}

TEST(ImportCli, WritesAProjectThatLoadsAndBuilds) {
  TestFolder dir;
  make_file(dir / "m.b3d", small_model());
  const Outcome r = run_velk(dir.path(), {"import", "m.b3d"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without -o the output is the input's path with the extension replaced: m.b3d becomes m.velk.
  EXPECT_EQ(r.out, "parts 3, materials 2 → m.velk\n");
  // The written file is loaded and expanded again, because the summary line alone would not show
  // that it can be used.
  auto project = load_project(read_file(dir / "m.velk"));
  ASSERT_TRUE(project) << project.error();
  // The project's name comes from the file name without its extension.
  EXPECT_EQ(project->name, "m");
  EXPECT_EQ(flatten_objects(*project).size(), 3u);
  auto parts = expand_parts(*project);
  ASSERT_TRUE(parts) << parts.error();
  ASSERT_EQ(parts->size(), 3u);
  // The carriage return inside the material's name has to survive the import.
  EXPECT_EQ((*parts)[0].material, "Chipboard\rC-16");
  // small_model states no kind for this panel, only its name, thickness, contour, material and
  // position, so the import has to conclude that it is a door.
  EXPECT_EQ((*parts)[1].kind, Kind::Door);
  EXPECT_EQ((*parts)[2].box_origin, (Point{0, 0, 800}));

  const Outcome other = run_velk(dir.path(), {"--lang", "ru", "import", "m.b3d", "-o", "out/x.velk"});
  EXPECT_EQ(other.status, 1);  // the folder does not exist
  EXPECT_NE(other.err.find("out/x.velk: "), std::string::npos) << other.err;
  // An import does not create the output's folder. Once it exists the same command succeeds.
  std::filesystem::create_directory(dir / "out");
  const Outcome ru = run_velk(dir.path(), {"--lang", "ru", "import", "m.b3d", "-o", "out/x.velk"});
  EXPECT_EQ(ru.status, 0) << ru.err;
  EXPECT_EQ(ru.out, translate_ru("parts 3, materials 2 → out/x.velk") + "\n");
  // Neither the language nor the output path may find its way into the project, so both imports
  // write the same bytes.
  EXPECT_EQ(read_file(dir / "out/x.velk"), read_file(dir / "m.velk"));
}

// A placement stored slightly off a rotation is squared; one that is no rotation at all leaves
// its part out, counted, and the written project opens.
TEST(ImportCli, PartsThatCannotBeMadeSoundAreLeftOut) {
  TestFolder dir;
  const auto turned = [](double z, double w) {
    return obj("Trans", {f64("X", 0), f64("Y", 0), f64("Z", 0), f64("Rz", z), f64("Rw", w)});
  };
  // Two values of sqrt(0.5) make a quarter turn about Z, and their squares sum to 1. The factor
  // 1.0001 raises the sum to about 1.0002, near enough to be put right. The pair (1, 1) of the
  // sheared panel sums to 2 and is refused.
  const double half = std::sqrt(0.5) * 1.0001;
  const WNode near = panel("Near", 16, rect_segs(0, 0, 600, 400), {str("Mat", "Oak"), turned(half, half)});
  const WNode sheared = panel("Sheared", 16, rect_segs(0, 0, 600, 400), {str("Mat", "Oak"), turned(1, 1)});
  const WNode plain = panel("Plain", 16, rect_segs(0, 0, 600, 300), {str("Mat", "Oak"), trans({0, 0, 800})});
  make_file(dir / "m.b3d", b3d_file({document({near, sheared, plain})}, true));
  const Outcome r = run_velk(dir.path(), {"import", "m.b3d"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The line about parts left out appears only when there are some, and it comes before the
  // summary, which counts the two that remain.
  EXPECT_EQ(r.out, "parts left out, their position or contour cannot be made sound: 1\nparts 2, materials 1 → m.velk\n");
  auto project = load_project(read_file(dir / "m.velk"));
  ASSERT_TRUE(project) << project.error();
  auto parts = expand_parts(*project);
  ASSERT_TRUE(parts) << parts.error();
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[0].name, "Near");
  // The contour is 600 by 400, so after a quarter turn its side of 400 lies along X; without the
  // turn this would be 600.
  EXPECT_NEAR((*parts)[0].box_size[0], 400, 0.5);  // turned by a quarter, near enough
}

TEST(ImportCli, AProjectIsNotOverwrittenByDefault) {
  TestFolder dir;
  make_file(dir / "m.b3d", small_model());
  // This first import makes the m.velk that the later runs take as their input.
  ASSERT_EQ(run_velk(dir.path(), {"import", "m.b3d"}).status, 0);
  const std::string before = read_file(dir / "m.velk");
  // Replacing the extension of m.velk gives m.velk again, so the default output would be the input
  // itself.
  const Outcome refused = run_velk(dir.path(), {"import", "m.velk"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "error: the output would overwrite “m.velk”: give -o\n");
  EXPECT_EQ(read_file(dir / "m.velk"), before);
  // With -o the user has named the output, so the check for overwriting does not apply.
  const Outcome again = run_velk(dir.path(), {"import", "m.velk", "-o", "n.velk"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "parts 3, materials 2 → n.velk\n");
  const Outcome broken = run_velk(dir.path(), {"import", "e.b3d"});
  EXPECT_EQ(broken.err, "error: e.b3d: No such file or directory\n");
  // The input is opened before anything is written, so a failed import leaves no project behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "e.velk"));
}

// The section bodies of a model file, each as its bytes (a compressed one inflated).
std::vector<std::string> section_bodies(const std::string& file) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  std::vector<std::string> bodies;
  // The sections start after the four bytes of the signature.
  std::size_t at = 4;
  // Each section has a marker of four bytes, one byte that tells whether the body is compressed,
  // and the body. Fewer than five bytes left, or another marker, ends the list.
  while (at + 5 <= file.size() && file.compare(at, 4, b3d_marker) == 0) {
    if (file[at + 4] == '\0') {
      // A plain body is parsed just to find its end: the cursor starts behind the five header
      // bytes and stops where the section does.
      B3dCursor cursor{bytes, at + 5};
      B3dStore store;
      std::uint64_t nodes = ~std::uint64_t{0};
      EXPECT_TRUE(read_b3d_section(cursor, store, nodes));
      bodies.push_back(file.substr(at + 5, cursor.pos - at - 5));
      at = cursor.pos;
    } else {
      // The compressed length is not known beforehand, so the rest of the file is passed in and
      // `consumed` tells how much of it belonged to this stream.
      auto inflated = inflate_zlib(bytes.subspan(at + 5), std::uint64_t{1} << 30);
      EXPECT_TRUE(inflated && inflated->complete);
      // A failed EXPECT does not leave the function, so this keeps the lines below from using a
      // missing result.
      if (!inflated) break;
      bodies.push_back(inflated->bytes);
      at += 5 + inflated->consumed;
    }
  }
  return bodies;
}

// A zlib stream of `body` followed by `zeros` zero bytes, made a piece at a time.
std::string zlib_stream_with_zeros(const std::string& body, std::uint64_t zeros) {
  // The zeroed fields make zlib use its own default allocator.
  z_stream s{};
  EXPECT_EQ(deflateInit(&s, 9), Z_OK);
  std::string out;
  std::vector<unsigned char> chunk(1 << 20), in(1 << 20, 0);
  // Feeds one piece of input to the stream and appends all the output that is ready. Input and
  // output lie in separate buffers, so a piece may be of any size that fits zlib's counter.
  const auto pump = [&](const unsigned char* data, std::size_t size, int flush) {
    s.next_in = const_cast<unsigned char*>(data);
    s.avail_in = static_cast<uInt>(size);
    // A full chunk means that more output may be waiting, so deflate is called again until it
    // leaves some room.
    do {
      s.next_out = chunk.data();
      s.avail_out = static_cast<uInt>(chunk.size());
      deflate(&s, flush);
      out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - s.avail_out);
    } while (s.avail_out == 0);
  };
  pump(reinterpret_cast<const unsigned char*>(body.data()), body.size(), Z_NO_FLUSH);
  for (std::uint64_t left = zeros; left > 0;) {
    // At most 1 MiB of zeros goes in at a time, from the same buffer: 2.5 MiB would take rounds of
    // 1, 1 and 0.5 MiB. The long run is never in memory as a whole.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, in.size()));
    pump(in.data(), n, Z_NO_FLUSH);
    left -= n;
  }
  // Ends the stream: zlib writes out what it still holds and then the checksum, without which the
  // stream would be incomplete.
  pump(nullptr, 0, Z_FINISH);
  deflateEnd(&s);
  return out;
}

// A real model whose last section inflates to its own bytes and then zeros, up to the whole inflate
// budget: a file of about half a megabyte that unpacks to 512 MiB imports as the model does, in a
// small fraction of that memory.
TEST(ImportCli, AModelThatUnpacksToItsWholeBudgetImportsInLittleMemory) {
  TestFolder dir;
  const std::string real = read_file(std::filesystem::path(VELK_BAZIS_TESTDATA) / "pawn-white.fr3d");
  const std::vector<std::string> bodies = section_bodies(real);
  ASSERT_FALSE(bodies.empty());
  std::string padded = b3d_magic;
  std::uint64_t inflated = 0;
  // All sections but the last are packed again with their own bytes; the last one is left for the
  // zeros.
  for (std::size_t i = 0; i + 1 < bodies.size(); ++i) {
    padded += b3d_marker + '\x01' + zlib_stream(bodies[i]);
    inflated += bodies[i].size();
  }
  inflated += bodies.back().size();
  // The difference taken below is unsigned and would wrap round to a huge count if the bodies were
  // already larger than the budget.
  ASSERT_LT(inflated, b3d_inflate_budget);
  padded += b3d_marker + '\x01' + zlib_stream_with_zeros(bodies.back(), b3d_inflate_budget - inflated);
  // The second folder lets both inputs be called pawn.b3d. The project takes its name from the
  // file, so different names would make the two results differ.
  std::filesystem::create_directory(dir / "plain");
  make_file(dir / "pawn.b3d", padded);
  make_file(dir / "plain/pawn.b3d", real);
  // Half a gigabyte of zeros packs to very little, so the input stays small and its size cannot
  // explain a high peak of memory.
  EXPECT_LT(padded.size(), 600'000u);

  const Outcome plain = run_velk(dir / "plain", {"import", "pawn.b3d"});
  // The import of the unpadded model has to work first, as its project is the measure for the
  // padded one.
  ASSERT_EQ(plain.status, 0) << plain.err;
  const auto [status, peak_kib] = test::run_velk_for_peak(dir.path(), {"import", "pawn.b3d"});
  EXPECT_EQ(status, 0);
  // The bound is 100,000 KiB, about 98 MiB and less than a fifth of the 512 MiB unpacked, so an
  // import that kept the whole inflated section would exceed it.
  EXPECT_LT(peak_kib, 100 * 1000) << peak_kib << " KiB";
  // The zeros after the last section's own bytes must leave no trace in the project.
  EXPECT_EQ(read_file(dir / "pawn.velk"), read_file(dir / "plain/pawn.velk"));
}

}  // namespace
}  // namespace velk
