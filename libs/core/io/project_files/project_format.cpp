#include "core/io/project_files/project_format.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace velk {

namespace {

struct FormatTag {
  std::string_view tag;
  bool refuses_imported_parts = false;  // the first format kept a model's parts in `panels`
};

constexpr std::array<FormatTag, 4> readable_formats{{
    {current_project_format},
    {"mirel-works/1", true},
    {"mirel-works/2"},
    {"sornel-kits/2"},
}};

const json::Content* last_entry(const json::Content& root, std::string_view key) {
  if (root.type() != json::Type::Object) return nullptr;
  const json::Content* found = nullptr;
  for (const auto& [k, v] : root.as_object())
    if (k == key) found = &v;
  return found;
}

}  // namespace

std::string_view project_format_of(const json::Content& root) {
  const json::Content* format = last_entry(root, "format");
  if (!format || format->type() != json::Type::String) return {};
  return format->as_string();
}

Status check_project_format(const json::Content& root) {
  const std::string_view tag = project_format_of(root);
  const auto known = std::ranges::find(readable_formats, tag, &FormatTag::tag);
  if (known == readable_formats.end()) return fail(fmt::format("project: unknown format “{}”", tag));
  if (known->refuses_imported_parts) {
    const json::Content* panels = last_entry(root, "panels");
    if (panels && panels->type() == json::Type::Array && !panels->as_array().empty())
      return fail("an old-format project with parts from a Bazis model: import the model again");
  }
  return {};
}

}  // namespace velk
