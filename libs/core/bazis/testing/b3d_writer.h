#pragma once
// A small writer of Bazis containers for tests and benchmarks only: the program never writes the
// format. Nodes are built as plain values and written with a dictionary of their names.
#include <zlib.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/panel_geometry.h"

namespace velk::test {

struct WNode {
  std::string name;  // ISO 8859-1 bytes; empty writes the index -1
  std::uint8_t type = 0;
  std::string payload;  // the bytes after the type byte
  std::vector<WNode> children;
};

inline void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void put_f64(std::string& out, double d) {
  const auto v = std::bit_cast<std::uint64_t>(d);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void put_f32(std::string& out, float f) { put_u32(out, std::bit_cast<std::uint32_t>(f)); }

inline WNode obj(std::string name, std::vector<WNode> children = {}) { return {std::move(name), 0, "", std::move(children)}; }
inline WNode flag(std::string name, bool v) { return {std::move(name), std::uint8_t(v ? 1 : 2), "", {}}; }
inline WNode nil(std::string name) { return {std::move(name), 8, "", {}}; }
inline WNode u8(std::string name, std::uint8_t v) { return {std::move(name), 3, std::string(1, char(v)), {}}; }
inline WNode i32(std::string name, std::int32_t v) {
  WNode n{std::move(name), 4, "", {}};
  put_u32(n.payload, static_cast<std::uint32_t>(v));
  return n;
}
inline WNode f64(std::string name, double v) {
  WNode n{std::move(name), 5, "", {}};
  put_f64(n.payload, v);
  return n;
}
inline WNode date_time(std::string name, double v) {
  WNode n = f64(std::move(name), v);
  n.type = 9;
  return n;
}
// A Str of raw UTF-16 code units.
inline WNode str_units(std::string name, const std::vector<std::uint16_t>& units) {
  WNode n{std::move(name), 6, "", {}};
  put_u32(n.payload, static_cast<std::uint32_t>(units.size()));
  for (std::uint16_t u : units) n.payload += {char(u & 0xFF), char(u >> 8)};
  return n;
}
// A Str of UTF-8 text (well-formed input only).
inline WNode str(std::string name, std::string_view utf8) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < len; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(len);
    if (cp >= 0x10000) {
      units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
  return str_units(std::move(name), units);
}
inline WNode blob(std::string name, std::string_view bytes) {
  WNode n{std::move(name), 7, "", {}};
  put_u32(n.payload, static_cast<std::uint32_t>(bytes.size()));
  n.payload += bytes;
  return n;
}

// The node's bytes, its names looked up in (and added to) the dictionary.
inline void write_node(const WNode& n, std::vector<std::string>& names, std::unordered_map<std::string, std::uint32_t>& index,
                       std::string& out) {
  if (n.name.empty()) {
    put_u32(out, 0xFFFFFFFFu);
  } else {
    auto [it, fresh] = index.try_emplace(n.name, static_cast<std::uint32_t>(names.size()));
    if (fresh) names.push_back(n.name);
    put_u32(out, it->second);
  }
  put_u32(out, static_cast<std::uint32_t>(n.children.size()));
  out += static_cast<char>(n.type);
  out += n.payload;
  for (const WNode& c : n.children) write_node(c, names, index, out);
}

// A section body: the dictionary of the tree's names in first-use order, then the tree.
inline std::string section_body(const WNode& root) {
  std::vector<std::string> names;
  std::unordered_map<std::string, std::uint32_t> index;
  std::string tree;
  write_node(root, names, index, tree);
  std::string out;
  put_u32(out, static_cast<std::uint32_t>(names.size()));
  for (const std::string& s : names) {
    put_u32(out, static_cast<std::uint32_t>(s.size()));
    out += s;
  }
  return out + tree;
}

inline std::string zlib_stream(std::string_view bytes, int level = 6) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), level);
  out.resize(size);
  return out;
}

inline const std::string b3d_magic = "BZ85";
inline const std::string b3d_marker = std::string("\x01\x00\x00\xFF", 4);

// One section with its marker, stored or compressed.
inline std::string section(const WNode& root, bool compressed = false) {
  const std::string body = section_body(root);
  return b3d_marker + (compressed ? std::string(1, '\x01') + zlib_stream(body) : std::string(1, '\0') + body);
}

// A whole file of stored sections.
inline std::string b3d_file(const std::vector<WNode>& roots, bool compressed = false) {
  std::string out = b3d_magic;
  for (const WNode& r : roots) out += section(r, compressed);
  return out;
}

// A contour blob: the count, then one record per segment.
inline std::string contour_blob(const std::vector<Seg>& segs) {
  std::string out;
  put_u32(out, static_cast<std::uint32_t>(segs.size()));
  for (const Seg& s : segs) {
    if (const auto* l = std::get_if<SegLine>(&s)) {
      out += '\x10';
      for (double d : {l->a[0], l->a[1], l->b[0], l->b[1]}) put_f64(out, d);
    } else if (const auto* a = std::get_if<SegArc>(&s)) {
      out += '\x12';
      for (double d : {a->c[0], a->c[1], a->a[0], a->a[1], a->b[0], a->b[1]}) put_f64(out, d);
      out += a->ccw ? '\x01' : '\x00';
    } else if (const auto* c = std::get_if<SegCircle>(&s)) {
      out += '\x11';
      for (double d : {c->c[0], c->c[1], c->r}) put_f64(out, d);
    }
  }
  return out;
}

// The lines of the rectangle from (x0, y0) to (x1, y1).
inline std::vector<Seg> rect_segs(double x0, double y0, double x1, double y1) {
  return {SegLine{{x0, y0}, {x1, y0}}, SegLine{{x1, y0}, {x1, y1}}, SegLine{{x1, y1}, {x0, y1}},
          SegLine{{x0, y1}, {x0, y0}}};
}

// A hardware model's triangle data: one unnamed mesh with the identity matrix.
inline std::string tri_data_blob(const std::vector<std::array<std::array<float, 3>, 3>>& triangles) {
  std::string out;
  put_u32(out, 1);
  put_u32(out, 0);
  for (int k = 0; k < 16; ++k) put_f64(out, k % 5 == 0 ? 1.0 : 0.0);
  out += '\0';
  put_u32(out, static_cast<std::uint32_t>(triangles.size()));
  for (const auto& t : triangles) {
    std::string record;
    for (const auto& corner : t)
      for (float f : corner) put_f32(record, f);
    record.resize(112, '\0');
    out += record;
  }
  return out;
}

}  // namespace velk::test
