/*
 * Decides from the parsed root whether a project file may be read further. The tag is taken from
 * the root, looked up in a table of readable formats, and the matching row says whether the root's
 * `panels` must be checked as well.
 */
#include "core/io/project_files/project_format.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/utf8.h"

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

}  // namespace

std::string_view project_format_of(const json::Value& root) {
  const json::Value* format = root.find("format");
  if (!format || !format->is_string()) return {};
  return format->as_string();
}

Status check_project_format(const json::Value& root) {
  const std::string_view tag = project_format_of(root);
  const auto known = std::ranges::find(readable_formats, tag, &FormatTag::tag);
  // A missing or non-text `format` arrives here as an empty tag, which no row has, so it is
  // refused as unknown with nothing between the quotes.
  if (known == readable_formats.end()) return fail(fmt::format(msg("project: unknown format “{}”"), clip_for_message(tag)));
  if (known->refuses_imported_parts) {
    const json::Value* panels = root.find("panels");
    // Only an array with elements refuses the file; an empty array or a `panels` of another type
    // passes.
    if (panels && panels->is_array() && !panels->as_array().empty())
      return fail(msg("an old-format project with parts from a Bazis model: import the model again"));
  }
  return {};
}

}  // namespace velk
