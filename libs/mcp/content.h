#pragma once
// What a tool answers (content items or an error text) and the small readers of its arguments.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/json/value.h"
#include "core/util/result.h"

namespace velk {

// An ordered list of content items: {"text", "type": "text"} or {"data", "mimeType", "type": "image"}.
using ContentList = json::Array;
using ToolResult = Result<ContentList>;

ContentList text_content(std::string text);
ContentList image_content(std::string_view png);
// "ok" for null, else the value as JSON indented by two spaces.
ContentList reply_content(const json::Value& value);
// "Saved: {}" translated, with the value when it is a text.
ContentList saved_content(const json::Value& value);

// The path when it names a project file, else nothing.
std::optional<std::string> project_file_path(const std::optional<std::string>& path);

// The member `key` of an arguments object when it is a JSON number.
std::optional<double> number_arg(const json::Value& arguments, std::string_view key);
// The first two elements when both are numbers.
std::optional<std::pair<double, double>> number_pair(const json::Array& elements);

}  // namespace velk
