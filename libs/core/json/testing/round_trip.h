#pragma once
// A check for record tables: the record written in each form (pretty text, compact text, value)
// and read back from each source (parsed value, buffered content, buffered content taken from
// text, JSON text) must come back equal. For tests of schemas and codecs.
#include "core/json/testing/types.h"

namespace velk::json {

Status check_round_trip(const json_test::TypeOps& ops, const void* record);

template <class T>
Status check_round_trip(const T& record) {
  return check_round_trip(json_test::ops_of<T>(), &record);
}

}  // namespace velk::json
