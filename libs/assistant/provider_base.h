#pragma once
// Helpers the provider clients share.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assistant/conversation.h"
#include "core/json/value.h"

namespace velk::assistant {

// The configured base address trimmed, or the public endpoint when that leaves nothing; without
// any trailing "/".
std::string base_address_of(const ProviderConfig& config, std::string_view public_base);

inline const std::string* string_at(const json::Value* v) { return v && v->is_string() ? &v->as_string() : nullptr; }

// A token count: a non-negative whole number, else 0.
inline std::uint64_t count_at(const json::Value* v) {
  return v && v->type() == json::Type::Unsigned ? v->as_unsigned() : 0;
}

// "unexpected reply: {}" with the start of the whole answer.
std::string unexpected_reply_text(const json::Value& answer);

}  // namespace velk::assistant
