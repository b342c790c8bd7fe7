#pragma once
// Whether an id is among others: a record's id in a list of records, an id in a list of ids, and
// an id in a scope where no list means every id.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "core/model/basic.h"

namespace velk {

template <class T>
bool has_id(const std::vector<T>& list, Id id) {
  return std::ranges::find(list, id, &T::id) != list.end();
}

inline bool listed(std::span<const Id> ids, Id id) { return std::ranges::find(ids, id) != ids.end(); }

inline bool in_scope(const std::optional<std::vector<Id>>& ids, Id id) { return !ids || listed(*ids, id); }

}  // namespace velk
