/*
 * Keeps a JSON value beside a list of its keys in the caller's order. The value alone answers
 * lookups and comparisons; the order is used only when text() writes the parameters out. The
 * constructors and insert update both together, because a key missing from the order would be out
 * of step with the value. A moved-from object holds nothing and reads as null until it is assigned
 * or given a key.
 */
#include "app/command_params.h"

#include <algorithm>
#include <unordered_set>

#include "core/json/codec.h"
#include "core/json/key_order.h"
#include "core/json/source.h"
#include "core/json/value.h"
#include "core/json/writer.h"

namespace velk {

struct CommandParams::Held {
  json::Value value;
  // Stays empty while the value is not an object.
  json::KeyOrder order;
};

namespace {

// Static, because value() returns a reference that must outlive the call.
const json::Value& moved_from_params() {
  static const json::Value null;
  return null;
}

}  // namespace

CommandParams::CommandParams() : CommandParams(json::Value(json::Object{})) {}

CommandParams::CommandParams(json::Object object) : CommandParams(json::Value(std::move(object))) {}

CommandParams::CommandParams(json::Value value) : held_(std::make_unique<Held>(std::move(value))) {
  if (!held_->value.is_object()) return;
  for (const auto& entry : held_->value.as_object()) held_->order.push_back(entry.first);
}

CommandParams::CommandParams(json::Value value, std::vector<std::string> order)
    : held_(std::make_unique<Held>(std::move(value))) {
  Held& held = *held_;
  if (!held.value.is_object()) return;
  // With the order d, x, b and a value holding b, c, d, this drops x; c is then found unlisted and
  // the result is d, b, c.
  std::erase_if(order, [&](const std::string& key) { return held.value.find(key) == nullptr; });
  held.order = std::move(order);
  // The keys the caller's order lacks, after it, in byte order.
  std::unordered_set<std::string_view> listed(held.order.begin(), held.order.end());
  // The missing keys are gathered apart: growing held.order inside the loop could move its strings
  // while the views in listed still point at them.
  std::vector<std::string> rest;
  for (const auto& entry : held.value.as_object())
    if (!listed.contains(entry.first)) rest.push_back(entry.first);
  held.order.insert(held.order.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
}

// A deep copy, so a later insert into one does not show in the other. Copying a moved-from object
// gives another empty one.
CommandParams::CommandParams(const CommandParams& other)
    : held_(other.held_ ? std::make_unique<Held>(*other.held_) : nullptr) {}
CommandParams::CommandParams(CommandParams&& other) noexcept = default;
CommandParams& CommandParams::operator=(const CommandParams& other) {
  if (this != &other) held_ = other.held_ ? std::make_unique<Held>(*other.held_) : nullptr;
  return *this;
}
CommandParams& CommandParams::operator=(CommandParams&& other) noexcept = default;
// Defaulted here and not in the header, since unique_ptr needs the complete Held to delete it.
CommandParams::~CommandParams() = default;

const json::Value* CommandParams::find(std::string_view key) const { return value().find(key); }

const json::Value& CommandParams::value() const { return held_ ? held_->value : moved_from_params(); }

bool CommandParams::operator==(const CommandParams& other) const { return value() == other.value(); }
bool CommandParams::operator==(const json::Value& other) const { return value() == other; }

CommandParams& CommandParams::insert(std::string key, json::Value value) {
  if (!held_) held_ = std::make_unique<Held>();
  // A value that is no object cannot take a key, so it is replaced by an empty object and lost.
  if (!held_->value.is_object()) {
    held_->value = json::Value(json::Object{});
    held_->order.clear();
  }
  // The order is updated first, because the next line moves the key away. A key already listed
  // keeps its place.
  if (std::ranges::find(held_->order, key) == held_->order.end()) held_->order.push_back(key);
  held_->value.as_object().insert(std::move(key), std::move(value));
  return *this;
}

std::string CommandParams::text(std::size_t limit) const {
  static const json::KeyOrder no_keys;
  return json::compact_in_order(value(), held_ ? held_->order : no_keys, limit);
}

void json::Codec<CommandParams>::write(json::Out& out, const CommandParams& v) {
  json::Codec<json::Value>::write(out, v.value());
}

Status json::Codec<CommandParams>::read(json::Source& src, CommandParams& v) {
  json::Value value;
  VELK_TRY(json::Codec<json::Value>::read(src, value));
  // Assigned only after the read has succeeded; the order is then taken from the parsed value, not
  // from the source text.
  v = CommandParams(std::move(value));
  return {};
}

}  // namespace velk
