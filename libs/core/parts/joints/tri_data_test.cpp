/*
 * Encodes blobs by hand and checks what read_tri_data makes of them: placed triangles, an empty
 * list or the exact error text. The methods of Blob return the builder itself, so a chain of calls
 * reads in the order the fields lie in the bytes.
 */
#include "core/parts/joints/tri_data.h"

#include <bit>
#include <cstring>

#include <gtest/gtest.h>

namespace velk {
namespace {

// Builds blobs field by field, little-endian.
struct Blob {
  std::vector<std::uint8_t> bytes;
  Blob& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    return *this;
  }
  Blob& f64(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes.push_back(std::uint8_t(u >> (8 * i)));
    return *this;
  }
  Blob& f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
  // The default filler is not zero, so skipped bytes read by mistake would show up in the results.
  Blob& fill(std::size_t n, std::uint8_t b = 0xAB) {
    bytes.insert(bytes.end(), n, b);
    return *this;
  }
  Blob& matrix(double tx = 0, double sx = 1) {
    // Stored by columns: the x shift is element 12, not element 3.
    const double m[16] = {sx, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, 0, 0, 1};
    for (double v : m) f64(v);
    return *this;
  }
  // One triangle record: three corners, then 76 bytes that are skipped.
  Blob& triangle(float base) {
    // For base 1 the corners are (1, 11, 21), (2, 12, 22) and (3, 13, 23), so a swapped axis or
    // corner changes the result.
    for (int c = 0; c < 3; ++c) f32(base + c).f32(base + 10 + c).f32(base + 20 + c);
    return fill(76);
  }
  // Everything of a mesh up to its triangle count, which the caller appends with u32.
  Blob& mesh_head(std::uint32_t name_units, double tx = 0, double sx = 1) {
    u32(name_units).fill(2 * name_units, 0x41);
    return matrix(tx, sx).fill(1);
  }
};

TEST(ReadTriData, MeshesOneAfterTheOtherThroughTheirMatrices) {
  Blob b;
  b.u32(3);
  b.mesh_head(3).u32(1).triangle(1);          // name of 3 code units: 6 bytes stepped over
  b.mesh_head(0).u32(0);                      // no triangles, but its head is present
  b.mesh_head(1, 100, 2).u32(1).triangle(5);  // x doubled, then moved by 100
  b.fill(7);                                  // bytes after the last mesh are ignored
  const auto tris = read_tri_data(b.bytes);
  ASSERT_TRUE(tris) << tris.error();
  ASSERT_EQ(tris->size(), 2u);
  EXPECT_EQ((*tris)[0][0], (MeshPoint{1, 11, 21}));
  EXPECT_EQ((*tris)[0][2], (MeshPoint{3, 13, 23}));
  // x becomes 2 × 5 + 100 = 110, while y and z keep their values.
  EXPECT_EQ((*tris)[1][0], (MeshPoint{110, 15, 25}));
  EXPECT_EQ((*tris)[1][1], (MeshPoint{112, 16, 26}));
}

TEST(ReadTriData, NoMeshesWhateverFollows) {
  Blob b;
  b.u32(0).fill(50);
  const auto tris = read_tri_data(b.bytes);
  ASSERT_TRUE(tris);
  EXPECT_TRUE(tris->empty());
}

TEST(ReadTriData, TruncatedFieldsNameWhereTheyEnd) {
  struct Case {
    std::string what;
    std::vector<std::uint8_t> bytes;
    std::string error;
  };
  Blob mid_record;
  // The count, name length, matrix, single byte and triangle count take 4 + 4 + 128 + 1 + 4 = 141
  // bytes. The first record ends at 253, and the 40 bytes after it are too few for the second.
  mid_record.u32(1).mesh_head(0).u32(2).triangle(1).fill(40);
  Blob no_flag;
  // Ends at 4 + 4 + 128 = 136, just where the single byte after the matrix should be.
  no_flag.u32(1).u32(0).matrix();
  Blob long_name;
  long_name.u32(1).u32(0xFFFFFFFF);
  Blob many_meshes;
  many_meshes.u32(0xFFFFFFFF);
  const Case cases[] = {
      {"three bytes", {1, 2, 3}, "TriData: ends at 0 (+4 of 3)"},
      {"mid record", mid_record.bytes, "TriData: ends at 253 (+112 of 293)"},
      {"no flag", no_flag.bytes, "TriData: ends at 136 (+1 of 136)"},
      {"name longer than the blob", long_name.bytes, "TriData: ends at 8 (+8589934590 of 8)"},
      {"more meshes than bytes", many_meshes.bytes, "TriData: ends at 4 (+4 of 4)"},
  };
  for (const Case& c : cases) {
    const auto tris = read_tri_data(c.bytes);
    ASSERT_FALSE(tris) << c.what;
    EXPECT_EQ(tris.error(), c.error) << c.what;
  }
}

}  // namespace
}  // namespace velk
