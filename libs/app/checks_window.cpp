#include "app/checks_window.h"

#include <fmt/format.h>

#include "app/app.h"
#include "app/part_refs.h"
#include "core/check/finding_cap.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

std::string checks_window_title(std::size_t findings) {
  return translate(fmt::format(msg("Model analysis — problems: {}"), findings));
}

std::string checks_window_title(std::span<const Issue> findings) { return checks_window_title(problem_count(findings)); }

std::string finding_line(const Issue& issue) {
  return fmt::format("{}: {}", translate(issue.kind), translate(issue.message));
}

std::optional<std::vector<PartKey>> finding_selection(const App& app, std::span<const std::size_t> parts) {
  if (active_project(app) == nullptr) return std::nullopt;
  return part_refs_of_findings(*app.built_parts.parts, std::vector<std::size_t>(parts.begin(), parts.end()));
}

}  // namespace velk
