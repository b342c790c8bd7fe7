#include "core/parts/joints/positions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "core/util/utf8.h"

namespace velk {

namespace {

// A length as a whole number of hundredths, half away from zero; NaN counts as 0, values beyond
// the integer range as its ends.
std::int64_t hundredths(double v) {
  if (std::isnan(v)) return 0;
  const double x = v * 100;
  // Beyond 2^53 every double is whole, so these bounds hold for x as for its rounding.
  if (x >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  // The whole part towards zero, then the fraction, which a double always holds exactly: no call
  // to round for each of the many lengths of a part.
  const auto whole = static_cast<std::int64_t>(x);
  const double fraction = x - static_cast<double>(whole);
  return whole + (fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0);
}

// The make-up of a part as bytes: fixed-width numbers and length-prefixed texts, so that two keys
// are equal exactly when their contents are.
class KeyWriter {
 public:
  void integer(std::int64_t v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out_.append(b, sizeof v);
    mix(static_cast<std::uint64_t>(v));
  }
  void length(double v) { integer(hundredths(v)); }
  void pair(const Pair& p) {
    length(p[0]);
    length(p[1]);
  }
  void reserve(std::size_t n) { out_.reserve(n); }
  void text(const std::string& s) {
    integer(static_cast<std::int64_t>(s.size()));
    out_ += s;
    mix(std::hash<std::string>{}(s));
  }
  PositionKey take() { return {std::move(out_), hash_}; }

 private:
  // The hash grows with the bytes, so the key is not read a second time to hash it.
  void mix(std::uint64_t v) { hash_ = (hash_ ^ v) * 0x100000001b3ull + (hash_ >> 29); }

  std::string out_;
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void write_seg(KeyWriter& w, const Seg& seg) {
  w.integer(static_cast<std::int64_t>(seg.index()));
  if (const auto* l = std::get_if<SegLine>(&seg)) {
    w.pair(l->a);
    w.pair(l->b);
  } else if (const auto* a = std::get_if<SegArc>(&seg)) {
    w.pair(a->a);
    w.pair(a->b);
    w.pair(a->c);
    w.integer(a->ccw);
  } else {
    const auto& c = std::get<SegCircle>(seg);
    w.pair(c.c);
    w.length(c.r);
  }
}

// A list of records as its fixed-width rows of whole numbers, sorted, so that the list's order
// does not count: equal rows make equal keys, with no text per record.
template <std::size_t N, class T, class Row>
void write_set(KeyWriter& w, const std::vector<T>& items, Row row) {
  std::vector<std::array<std::int64_t, N>> rows;
  rows.reserve(items.size());
  for (const T& item : items) rows.push_back(row(item));
  std::ranges::sort(rows);
  w.integer(static_cast<std::int64_t>(rows.size()));
  for (const auto& r : rows)
    for (std::int64_t v : r) w.integer(v);
}

}  // namespace

PositionKey position_key(const BuiltPart& p) {
  KeyWriter w;
  w.reserve(256 + 64 * (p.segs.size() + p.holes.size() + p.grooves.size()));
  w.text(p.material);
  w.length(p.thickness);
  // A built-in part by its English key, so that the numbers never depend on the language.
  w.text(p.name_key.empty() ? p.name : p.name_key);
  w.integer(static_cast<std::int64_t>(p.segs.size()));
  for (const Seg& s : p.segs) write_seg(w, s);
  w.integer(static_cast<std::int64_t>(p.edges.size()));
  for (const Edge& e : p.edges) {
    w.integer(static_cast<std::int64_t>(std::min<Count>(e.segment, std::numeric_limits<std::int64_t>::max())));
    w.text(e.material);
    w.length(e.thickness);
    w.length(e.allowance);
    w.integer(e.clip);
  }
  write_set<8>(w, p.holes, [](const Hole& h) {
    return std::array{hundredths(h.pos[0]), hundredths(h.pos[1]), hundredths(h.pos[2]), hundredths(h.dir[0]),
                      hundredths(h.dir[1]), hundredths(h.dir[2]), hundredths(h.diameter), hundredths(h.depth)};
  });
  write_set<8>(w, p.grooves, [](const Groove& g) {
    return std::array{hundredths(g.path[0][0]), hundredths(g.path[0][1]), hundredths(g.path[1][0]),
                      hundredths(g.path[1][1]), hundredths(g.across[0]), hundredths(g.across[1]),
                      hundredths(g.z[0]), hundredths(g.z[1])};
  });
  w.integer(static_cast<std::int64_t>(p.texture));
  w.integer(static_cast<std::int64_t>(p.facings.size()));
  for (const PartFacing& f : p.facings) {
    w.text(f.material);
    w.length(f.thickness);
    w.integer(static_cast<std::int64_t>(f.face));
    w.integer(static_cast<std::int64_t>(f.texture));
  }
  return w.take();
}

std::uint32_t PositionKeyTable::number(PositionKey key) {
  return numbers_.try_emplace(std::move(key), static_cast<std::uint32_t>(numbers_.size())).first->second;
}

void assign_positions(std::vector<BuiltPart>& parts) {
  PositionKeyTable table;
  std::vector<std::uint32_t> numbers(parts.size(), 0);
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (trim_white_space(parts[i].pos).empty()) numbers[i] = table.number(position_key(parts[i]));
  assign_positions(parts, numbers);
}

void assign_positions(std::vector<BuiltPart>& parts, std::span<const std::uint32_t> numbers) {
  std::unordered_set<std::string> used;
  std::uint32_t most = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view label = trim_white_space(parts[i].pos);
    if (!label.empty()) used.emplace(label);
    else most = std::max(most, numbers[i] + 1);
  }
  std::vector<std::string> label_of(most);  // empty until the key's first part is labelled
  std::uint64_t counter = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    BuiltPart& p = parts[i];
    if (!trim_white_space(p.pos).empty()) continue;
    std::string& label = label_of[numbers[i]];
    if (label.empty()) {
      do label = fmt::format("{}", ++counter);
      while (used.contains(label));
    }
    p.pos = label;
  }
}

}  // namespace velk
