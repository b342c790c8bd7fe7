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
// are equal exactly when their contents are. Written through a cursor into room sized beforehand
// (`bound`), so that a part's many numbers cost a store each, not an append.
class KeyWriter {
 public:
  explicit KeyWriter(std::size_t bound) {
    out_.resize(bound);
    at_ = out_.data();
  }
  void integer(std::int64_t v) {
    std::memcpy(at_, &v, sizeof v);
    at_ += sizeof v;
    mix(static_cast<std::uint64_t>(v));
  }
  void length(double v) { integer(hundredths(v)); }
  void pair(const Pair& p) {
    length(p[0]);
    length(p[1]);
  }
  void text(const std::string& s) {
    integer(static_cast<std::int64_t>(s.size()));
    if (!s.empty()) std::memcpy(at_, s.data(), s.size());
    at_ += s.size();
    mix(std::hash<std::string>{}(s));
  }
  PositionKey take() {
    out_.resize(static_cast<std::size_t>(at_ - out_.data()));
    return {std::move(out_), hash_};
  }

 private:
  // The hash grows with the bytes, so the key is not read a second time to hash it.
  void mix(std::uint64_t v) { hash_ = (hash_ ^ v) * 0x100000001b3ull + (hash_ >> 29); }

  std::string out_;
  char* at_ = nullptr;
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The most bytes `position_key` writes for the part: a text is its length and its bytes, a segment
// at most eight numbers, a hole or groove row eight.
std::size_t key_bound(const BuiltPart& p) {
  constexpr std::size_t n = sizeof(std::int64_t);
  std::size_t bound = n * 9 + p.material.size() + std::max(p.name.size(), p.name_key.size());
  bound += n * 8 * (p.segs.size() + p.holes.size() + p.grooves.size());
  for (const Edge& e : p.edges) bound += n * 5 + e.material.size();
  for (const PartFacing& f : p.facings) bound += n * 4 + f.material.size();
  return bound;
}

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
  // The rows' room is the thread's, kept from part to part.
  thread_local std::vector<std::array<std::int64_t, N>> rows;
  rows.clear();
  for (const T& item : items) rows.push_back(row(item));
  std::ranges::sort(rows);
  w.integer(static_cast<std::int64_t>(rows.size()));
  for (const auto& r : rows)
    for (std::int64_t v : r) w.integer(v);
  if (rows.capacity() > (std::size_t{1} << 12)) rows = {};  // one part's many holes are not held on to
}

}  // namespace

PositionKey position_key(const BuiltPart& p) {
  KeyWriter w(key_bound(p));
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
