/*
 * Trimming after joining drops the space left when either field is empty.
 */
#include "core/parts/part_label.h"

#include "core/util/utf8.h"

namespace velk {

std::string part_label(const PartBody& part) {
  const std::string joined = part.designation + " " + part.name;
  return std::string(trim_white_space(joined));
}

}  // namespace velk
