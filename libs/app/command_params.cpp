#include "app/command_params.h"

#include <algorithm>

#include "core/json/writer.h"

namespace velk {

CommandParams::CommandParams(json::Value value) : value_(std::move(value)) {
  if (!value_.is_object()) return;
  for (const auto& entry : value_.as_object()) order_.push_back(entry.first);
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

std::string CommandParams::text() const {
  if (!value_.is_object()) return json::to_compact(value_);
  std::string out = "{";
  for (const std::string& key : order_) {
    if (out.size() > 1) out += ',';
    out += json::to_compact(json::Value(key));
    out += ':';
    out += json::to_compact(*value_.find(key));
  }
  return out + "}";
}

}  // namespace velk
