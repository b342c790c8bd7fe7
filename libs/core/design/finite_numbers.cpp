#include "core/design/finite_numbers.h"

#include <algorithm>
#include <string_view>

#include "core/io/project_json.h"
#include "core/json/finite_check.h"

namespace velk {

namespace {

// Writes the list `after.*Member` into the finder, passing over each record that equals the one
// at its place in `before` (equal records hold equal numbers, and NaN equals nothing). A record
// `before` shares, alone or with its whole chunk, is passed over without a look.
template <auto Member>
void write_changed(json::NonFiniteFinder& finder, const Project& before, const Project& after) {
  const auto& now = after.*Member;
  const auto& was = before.*Member;
  using Record = typename std::remove_cvref_t<decltype(now)>::value_type;
  finder.begin_array(now.size());
  std::size_t next = 0;  // the first place not counted yet
  now.for_each_changed(was, [&](std::size_t i) {
    finder.skip_elements(i - next);
    if (i < was.size() && now[i] == was[i]) finder.skip_element();
    else json::Codec<Record>::write(finder, now[i]);
    next = i + 1;
    return !finder.found();
  });
  if (!finder.found()) finder.skip_elements(now.size() - next);
  finder.end_array();
}

struct LongList {
  std::string_view key;  // the list's key in the project's table
  void (*write)(json::NonFiniteFinder&, const Project&, const Project&);
};

constexpr LongList long_lists[] = {
    {"cabinets", write_changed<&Project::cabinets>},   {"countertops", write_changed<&Project::countertops>},
    {"corners", write_changed<&Project::corners>},     {"objects", write_changed<&Project::objects>},
    {"moldings", write_changed<&Project::moldings>},
};

// The other fields an edit seldom changes, passed over where they equal `before`'s: equal values
// hold equal numbers, all of them measurable there.
struct SameField {
  std::string_view key;
  bool (*same)(const Project&, const Project&);
};

constexpr SameField same_fields[] = {
    {"materials", [](const Project& a, const Project& b) { return a.materials == b.materials; }},
    {"edges", [](const Project& a, const Project& b) { return a.edges == b.edges; }},
    {"fasteners", [](const Project& a, const Project& b) { return a.fasteners == b.fasteners; }},
    {"fastener_defs", [](const Project& a, const Project& b) { return a.fastener_defs == b.fastener_defs; }},
    {"guides", [](const Project& a, const Project& b) { return a.guides == b.guides; }},
    {"pricing", [](const Project& a, const Project& b) { return a.pricing == b.pricing; }},
    {"room", [](const Project& a, const Project& b) { return a.room == b.room; }},
    {"order", [](const Project& a, const Project& b) { return a.order == b.order; }},
    {"kitchen_decor", [](const Project& a, const Project& b) { return a.kitchen_decor == b.kitchen_decor; }},
};

}  // namespace

// The project's own JSON form visits every stored number, so no record can be forgotten here.
std::optional<std::string> first_non_finite(const Project& project) { return json::first_non_finite(project); }

std::optional<std::string> first_unmeasurable(const Project& project) {
  return json::first_non_finite(project, max_project_number);
}

// The project's table is walked as its writer walks it, so every other field is still seen whole
// and the paths are the whole walk's.
std::optional<std::string> first_unmeasurable_since(const Project& before, const Project& after) {
  json::NonFiniteFinder finder(max_project_number);
  finder.begin_object();
  for (const json::FieldEntry& field : json::record_table<Project>().fields) {
    if (finder.found()) break;
    if (field.skipped(&after)) continue;
    if (const auto* same = std::ranges::find(same_fields, field.key, &SameField::key);
        same != std::end(same_fields) && same->same(before, after))
      continue;
    finder.key(field.key);
    const auto* list = std::ranges::find(long_lists, field.key, &LongList::key);
    if (list != std::end(long_lists)) list->write(finder, before, after);
    else field.write(finder, &after);
  }
  finder.end_object();
  return finder.found();
}

}  // namespace velk
