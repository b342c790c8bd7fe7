/*
 * Writes a value through its type's operations as compact text.
 */
#include "core/json/testing/types.h"

namespace velk::json_test {

std::string compact_of(const TypeOps& ops, const void* v) {
  json::CompactWriter w;
  ops.write(w, v);
  return w.take();
}

}  // namespace velk::json_test
