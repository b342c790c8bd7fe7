/*
 * Answers questions about a project as JSON without changing it. Work that can fail goes through
 * VELK_TRY, so a failed build, check or quote becomes the command's error instead of a partial
 * answer.
 */
#include "core/design/reading_answers.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/design/executor_services.h"
#include "core/design/order_sums.h"
#include "core/design/part_rows.h"
#include "core/i18n/message.h"
#include "core/io/reply_json.h"

namespace velk {

Result<json::Value> answer_project_get(const Project& project) { return project_value(project); }

Result<json::Value> answer_parts(const Project& project) { return part_rows(VELK_TRY(build_project_parts(project))); }

Result<json::Value> answer_check(const Project& project) {
  // Findings are a normal reply, and a project without any gives an empty array; only a failure of
  // the check itself is an error.
  const std::vector<Issue> issues = VELK_TRY(check_project(project));
  json::Array rows;
  for (const Issue& i : issues) rows.push_back(serialize_issue_value(i));
  return rows;
}

Result<json::Value> answer_order_sum(const Project& project) {
  const QuoteSums sums = VELK_TRY(quote_sums(project));
  const OrderSum sum = sum_order(project.order, order_units_total(sums, project.pricing));
  // JSON has no number for infinity or NaN, so a single such sum refuses the whole reply.
  for (double v : {sum.units, sum.discount, sum.services, sum.total, sum.paid, sum.debt})
    if (!std::isfinite(v)) return fail(std::string(msg("the order's sums are not finite numbers")));
  json::Object o;
  o.insert("units", sum.units);
  o.insert("discount", sum.discount);
  o.insert("services", sum.services);
  o.insert("total", sum.total);
  o.insert("paid", sum.paid);
  o.insert("debt", sum.debt);
  return json::Value(std::move(o));
}

}  // namespace velk
