#pragma once
// The records an assistant turn reads and appends to: the chat's messages and their parts, the
// provider settings of one call, a provider's answer as the loop sees it, and the tools offered.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/json/value.h"

namespace velk::assistant {

enum class Provider : std::uint8_t { Anthropic = 0, OpenAI = 1, Gemini = 2 };

enum class Role : std::uint8_t { User, Assistant };

// One part of a message. A tool result holds parts of its own (texts and pictures).
struct Part {
  struct Text {
    std::string text;
    bool operator==(const Text&) const = default;
  };
  struct Image {
    std::string mime;
    std::string data;  // base64
    bool operator==(const Image&) const = default;
  };
  struct Call {
    std::string id;
    std::string name;
    json::Value args;
    bool operator==(const Call&) const = default;
  };
  struct Result {
    std::string id;
    std::string name;
    std::vector<Part> content;
    bool error = false;
    bool operator==(const Result&) const = default;
  };

  std::variant<Text, Image, Call, Result> value;

  // An empty text, for readers that fill a part in place.
  Part() : value(Text{}) {}
  Part(Text v) : value(std::move(v)) {}
  Part(Image v) : value(std::move(v)) {}
  Part(Call v) : value(std::move(v)) {}
  Part(Result v) : value(std::move(v)) {}

  template <class T>
  const T* as() const { return std::get_if<T>(&value); }
  bool operator==(const Part&) const = default;
};

// The provider's own JSON form of a message, as its reply reader produced it.
struct RawMessage {
  Provider provider = Provider::Anthropic;
  json::Value value;
  bool operator==(const RawMessage&) const = default;
};

struct Message {
  Role role = Role::User;
  std::vector<Part> parts;
  std::optional<RawMessage> raw;
  bool operator==(const Message&) const = default;
};

// The texts of the Text parts, in order, joined with line breaks.
std::string joined_texts(const std::vector<Part>& parts);

struct ProviderConfig {
  std::string model;
  std::string key;
  std::optional<std::string> base_url;
  std::optional<std::string> effort;
  Provider provider = Provider::Anthropic;
};

struct Usage {
  std::uint64_t input = 0;
  std::uint64_t output = 0;
  std::uint64_t cached = 0;
  bool operator==(const Usage&) const = default;
};

struct ModelReply {
  std::vector<Part> parts;
  std::optional<std::string> refusal;
  json::Value raw;
  Usage usage;
  bool cut_off = false;
};

// One tool offered to the model; schema is the JSON Schema of its arguments, null when none.
struct ToolDef {
  std::string name;
  std::string description;
  json::Value schema;
};

}  // namespace velk::assistant
