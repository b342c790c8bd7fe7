/*
 * Cuts one kind's list to a bounded length while its closing entry keeps the number left out, so
 * the full count can still be recovered.
 */
#include "core/check/finding_cap.h"

#include <string>

#include <fmt/format.h>

#include "core/i18n/message.h"

namespace velk {

std::vector<Issue> KindFindings::take(std::string_view kind) && {
  if (left_out_ > 0)
    listed_.push_back(Issue{std::string(kind), fmt::format(msg("… and {} more"), left_out_), {}, left_out_});
  return std::move(listed_);
}

std::vector<Issue> capped_findings(std::vector<Issue> issues, std::string_view kind) {
  if (issues.size() <= findings_listed_per_kind) return issues;
  // 1003 plain issues give 1000 listed and a closing entry holding 3, which problem_count adds up
  // to 1003.
  KindFindings out;
  for (Issue& issue : issues)
    if (out.listing()) out.add(std::move(issue));
    else out.count_left_out();
  return std::move(out).take(kind);
}

std::size_t problem_count(std::span<const Issue> issues) {
  std::size_t n = 0;
  for (const Issue& issue : issues) n += issue.left_out > 0 ? issue.left_out : 1;
  return n;
}

}  // namespace velk
