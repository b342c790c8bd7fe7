#include "app/command_params.h"

#include <algorithm>
#include <unordered_set>

#include "core/json/codec.h"
#include "core/json/writer.h"

namespace velk {

CommandParams::CommandParams(json::Value value) : value_(std::move(value)) {
  if (!value_.is_object()) return;
  for (const auto& entry : value_.as_object()) order_.push_back(entry.first);
}

CommandParams::CommandParams(json::Value value, json::KeyOrder order) : value_(std::move(value)) {
  if (!value_.is_object()) return;
  std::erase_if(order, [&](const std::string& key) { return value_.find(key) == nullptr; });
  order_ = std::move(order);
  // The keys the caller's order lacks, after it, in byte order.
  std::unordered_set<std::string_view> listed(order_.begin(), order_.end());
  std::vector<std::string> rest;
  for (const auto& entry : value_.as_object())
    if (!listed.contains(entry.first)) rest.push_back(entry.first);
  order_.insert(order_.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
}

CommandParams& CommandParams::insert(std::string key, json::Value value) {
  if (!value_.is_object()) {
    value_ = json::Value(json::Object{});
    order_.clear();
  }
  if (std::ranges::find(order_, key) == order_.end()) order_.push_back(key);
  value_.as_object().insert(std::move(key), std::move(value));
  return *this;
}

std::string CommandParams::text(std::size_t limit) const { return json::compact_in_order(value_, order_, limit); }

void json::Codec<CommandParams>::write(json::Out& out, const CommandParams& v) {
  json::Codec<json::Value>::write(out, v.value());
}

Status json::Codec<CommandParams>::read(json::Source& src, CommandParams& v) {
  json::Value value;
  VELK_TRY(json::Codec<json::Value>::read(src, value));
  v = CommandParams(std::move(value));
  return {};
}

}  // namespace velk
