#pragma once
// A design command's parameters with the order its caller put them in: the executor reads them as
// a JSON object (its keys sorted), the window's "[command]" and "[error]" lines write them as put,
// whether a window's part built them or they came as text over the link.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/source.h"
#include "core/json/key_order.h"
#include "core/json/value.h"

namespace velk {

class CommandParams {
 public:
  CommandParams() : value_(json::Object{}) {}
  // A built object or value: its keys in the order it holds them. A value that is no object is
  // kept as it is, for the executor to refuse.
  CommandParams(json::Object object) : CommandParams(json::Value(std::move(object))) {}
  CommandParams(json::Value value);
  // A value read from a caller's text with the order its keys were written in (`json::key_order`);
  // keys it lacks follow in byte order.
  CommandParams(json::Value value, json::KeyOrder order);

  // Puts the key after the others, or gives the key it has a new value where it stands.
  CommandParams& insert(std::string key, json::Value value);
  const json::Value* find(std::string_view key) const { return value_.find(key); }

  // The object the executor reads.
  const json::Value& value() const { return value_; }
  operator const json::Value&() const { return value_; }
  // Compact JSON with the keys in the order put; with a limit, cut after about that many bytes
  // and ending with "…".
  std::string text(std::size_t limit = std::string::npos) const;

  // The same parameters, whatever their order.
  bool operator==(const CommandParams& other) const { return value_ == other.value_; }
  bool operator==(const json::Value& other) const { return value_ == other; }

 private:
  json::Value value_;
  json::KeyOrder order_;
};

}  // namespace velk

namespace velk::json {
template <class T>
struct Codec;
}  // namespace velk::json

// Written and read as the object they hold, so that records and tests take them as JSON; defined
// in command_params.cpp, so that the intents that carry parameters do not parse the record engine.
template <>
struct velk::json::Codec<velk::CommandParams> {
  static void write(Out& out, const CommandParams& v);
  static Status read(Source& src, CommandParams& v);
};
