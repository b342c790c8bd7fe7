#pragma once
// A design command's parameters with the order its caller put them in: the executor reads them as
// a JSON object (its keys sorted), the window's "[command]" and "[error]" lines write them as put,
// whether a window's part built them or they came as text over the link. The value is held out of
// line, so that the intents that carry parameters do not parse the JSON value: a unit that builds
// parameters includes core/json/value.h itself.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace velk::json {
class Object;
class Out;
class Source;
class Value;
}  // namespace velk::json

namespace velk {

class CommandParams {
 public:
  CommandParams();
  // A built object or value: its keys in the order it holds them. A value that is no object is
  // kept as it is, for the executor to refuse.
  CommandParams(json::Object object);
  CommandParams(json::Value value);
  // A value read from a caller's text with the order its keys were written in (a
  // `json::KeyOrder`); keys it lacks follow in byte order.
  CommandParams(json::Value value, std::vector<std::string> order);
  CommandParams(const CommandParams& other);
  CommandParams(CommandParams&& other) noexcept;
  CommandParams& operator=(const CommandParams& other);
  CommandParams& operator=(CommandParams&& other) noexcept;
  ~CommandParams();

  // Puts the key after the others, or gives the key it has a new value where it stands.
  CommandParams& insert(std::string key, json::Value value);
  const json::Value* find(std::string_view key) const;

  // The object the executor reads.
  const json::Value& value() const;
  operator const json::Value&() const { return value(); }
  // Compact JSON with the keys in the order put; with a limit, cut after about that many bytes
  // and ending with "…".
  std::string text(std::size_t limit = std::string::npos) const;

  // The same parameters, whatever their order.
  bool operator==(const CommandParams& other) const;
  bool operator==(const json::Value& other) const;

 private:
  struct Held;  // the value and its keys' order; none once moved from, read as null
  std::unique_ptr<Held> held_;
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
