#pragma once
// The answers of the reading commands, from the project alone: the command table names them and
// the executor runs them without a copy, an undo step or a build check.
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// project.get: the project's value, with the keys and skipping rules of the project file.
Result<json::Value> answer_project_get(const Project& project);
// parts: the rows of the built parts.
Result<json::Value> answer_parts(const Project& project);
// check: the model check's findings, in its order.
Result<json::Value> answer_check(const Project& project);
// order.sum: the order's sums over the quote; refused when one is not a finite number.
Result<json::Value> answer_order_sum(const Project& project);

}  // namespace velk
