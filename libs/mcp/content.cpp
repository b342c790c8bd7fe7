/*
 * Builds the content items that tools answer with, and reads optional arguments without failing: a
 * missing or mistyped value comes back as nothing, and the caller decides what that means.
 */
#include "mcp/content.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_path.h"
#include "core/json/writer.h"
#include "core/util/base64.h"

namespace velk {

using json::Value;

ContentList text_content(std::string text) {
  json::Object item;
  item.insert("text", Value(std::move(text)));
  item.insert("type", Value("text"));
  return {Value(std::move(item))};
}

ContentList image_content(std::string_view png) {
  json::Object item;
  item.insert("data", Value(base64_encode(png)));
  item.insert("mimeType", Value("image/png"));
  item.insert("type", Value("image"));
  return {Value(std::move(item))};
}

ContentList reply_content(const Value& value) {
  if (value.is_null()) return text_content("ok");
  return text_content(json::to_pretty(value));
}

// A value that is not a text leaves the place after “Saved: ” empty rather than failing.
ContentList saved_content(const Value& value) {
  return text_content(translate(fmt::format(msg("Saved: {}"), value.is_string() ? value.as_string() : "")));
}

std::optional<std::string> project_file_path(const std::optional<std::string>& path) {
  if (path && is_project_path(*path)) return path;
  return std::nullopt;
}

// Numbers written as text are not converted: "trim": "10" counts as not given, "trim": 12 gives
// 12.0.
std::optional<double> number_arg(const Value& arguments, std::string_view key) {
  const Value* v = arguments.find(key);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->as_double();
}

// Further elements are ignored: [2750, 1830, 16] gives 2750 and 1830, while [2750] gives nothing.
std::optional<std::pair<double, double>> number_pair(const json::Array& elements) {
  if (elements.size() < 2 || !elements[0].is_number() || !elements[1].is_number()) return std::nullopt;
  return std::pair{elements[0].as_double(), elements[1].as_double()};
}

}  // namespace velk
