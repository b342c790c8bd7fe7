#include "core/geometry/contour_blob.h"

#include <gtest/gtest.h>

#include "core/bazis/testing/b3d_writer.h"

namespace velk {
namespace {

using namespace velk::test;

std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(DecodeContourBlob, RecordsAndRefusals) {
  const std::string line = contour_blob({SegLine{{1, 2}, {3, 4}}});
  std::string circle20 = contour_blob({SegCircle{{5, 6}, 7}});
  circle20[4] = 20;
  std::string type19 = circle20;
  type19[4] = 19;
  std::string arc2 = contour_blob({SegArc{{1, 0}, {0, 1}, {0, 0}, true}});
  arc2.back() = 2;
  std::string many = contour_blob({SegLine{{1, 2}, {3, 4}}});
  many[0] = 2;
  many += std::string(100, '\0');
  struct Case {
    const char* what;
    std::string blob;
    std::optional<std::vector<Seg>> want;
  };
  const Case cases[] = {
      {"three bytes", std::string(3, '\0'), std::nullopt},
      {"four zero bytes", std::string(4, '\0'), std::vector<Seg>{}},
      {"four zero bytes and more", std::string(5, '\0'), std::nullopt},
      {"one line", line, std::vector<Seg>{SegLine{{1, 2}, {3, 4}}}},
      {"one line and its trailer", line + "abcd", std::vector<Seg>{SegLine{{1, 2}, {3, 4}}}},
      {"a 3-byte tail", line + "abc", std::nullopt},
      {"a 5-byte tail", line + "abcde", std::nullopt},
      {"cut record", line.substr(0, line.size() - 1), std::nullopt},
      {"type 20 circle", circle20, std::vector<Seg>{SegCircle{{5, 6}, 7}}},
      {"type 19", type19, std::nullopt},
      {"arc direction 2", arc2, std::vector<Seg>{SegArc{{1, 0}, {0, 1}, {0, 0}, true}}},
      {"count above the records", many, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_contour_blob(bytes_of(c.blob)), c.want);
  }
}

}  // namespace
}  // namespace velk
