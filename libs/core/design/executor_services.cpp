/*
 * Hands each request to the neighbour that does the work and passes its result or error straight
 * back; only the quote is worked on here, its lines being added up into three amounts.
 */
#include "core/design/executor_services.h"

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/check/model_check.h"
#include "core/design/kitchen_decor.h"
#include "core/parts/expand/expand_parts.h"
#include "core/io/project_json.h"
#include "core/production/quote.h"

namespace velk {

Result<std::vector<BuiltPart>> build_project_parts(const Project& project) { return expand_parts(project); }

Status check_project_builds(const Project& project) { return check_parts_build(project); }

Result<json::Value> project_value(const Project& project) { return serialize_project_value(project); }

Result<std::vector<Issue>> check_project(const Project& project) { return check_model(project); }

Result<QuoteSums> quote_sums(const Project& project) {
  // A quote that fails ends the call here with its error, so no partial sums get out; one without
  // lines gives three zeros.
  const Quote quote = VELK_TRY(quote_project(project));
  QuoteSums sums;
  for (const QuoteLine& line : quote.lines) {
    sums.materials += line.materials;
    sums.hardware += line.hardware;
    sums.work += line.work;
  }
  return sums;
}

Result<LaidDecor> lay_decor(Project& project, const KitchenDecor& decor) { return lay_kitchen_decor(project, decor); }

}  // namespace velk
