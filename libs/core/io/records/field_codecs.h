#pragma once
// Field codecs for the catalogue records whose JSON shape or error wording is not that of their
// C++ type: the guide axis, the one-character hole panel, a sheet size read as a pair, counts that
// are read as machine-size numbers, and the price maps.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/json/codec.h"
#include "core/model/pricing.h"

namespace velk::json {

// The guide axis: "x", "y" or "z" (upper case read as lower case); anything else stored is
// written "x".
struct AxisCodec {
  static void write(Out& out, const std::string& axis);
  static Status read(Source& src, std::string& axis);
};

// A text of exactly one Unicode character, such as a hole's panel "a" or "b".
struct CharacterCodec {
  static void write(Out& out, const std::string& c) { out.string(c); }
  static Status read(Source& src, std::string& c);
};

// Two numbers read as a pair ("a tuple of size 2"), where the model keeps them in an array.
struct NumberPairCodec {
  static void write(Out& out, const std::array<double, 2>& v) { Codec<std::array<double, 2>>::write(out, v); }
  static Status read(Source& src, std::array<double, 2>& v);
};

// Counts: read as machine-size numbers ("usize"), held in 32 bits; a count beyond that is refused
// rather than cut short.
struct CountCodec {
  static void write(Out& out, std::uint32_t v) { out.unsigned_number(v); }
  static Status read(Source& src, std::uint32_t& v);
};

// Two counts, "an array of length 2".
struct CountArrayCodec {
  static void write(Out& out, const std::array<std::uint32_t, 2>& v) {
    Codec<std::array<std::uint32_t, 2>>::write(out, v);
  }
  static Status read(Source& src, std::array<std::uint32_t, 2>& v);
};

// A list of [name, count] pairs.
struct NameCountListCodec {
  using List = std::vector<std::pair<std::string, std::uint32_t>>;
  static void write(Out& out, const List& v) { Codec<List>::write(out, v); }
  static Status read(Source& src, List& v);
};

// A price map: name -> number, in name order. Every value read must be a number (null refused);
// a name given twice keeps the later price. A name held without a price has no JSON form that
// reads back, so it is not written: a name absent from the map has no price either.
struct PriceMapCodec {
  static void write(Out& out, const PriceMap& m);
  static Status read(Source& src, PriceMap& m);
};

}  // namespace velk::json
