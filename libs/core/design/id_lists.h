#pragma once
// Whether an id is among others: a record's id in a list of records, an id in a list of ids, and
// an id in a scope where no list means every id.
#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/model/basic.h"
#include "core/util/shared_list.h"

namespace velk {

// A list of records with an `id`: a project's shared list or a plain vector.
template <class List>
bool has_id(const List& list, Id id) {
  return std::ranges::find(list, id, &List::value_type::id) != list.end();
}

// The place of the first record with that id; none when no record has it.
template <class List>
std::optional<std::size_t> place_of_id(const List& list, Id id) {
  const auto it = std::ranges::find(list, id, &List::value_type::id);
  if (it == list.end()) return std::nullopt;
  return static_cast<std::size_t>(it - list.begin());
}

// The first record with that id, found by reading and then made the list's own alone; null
// when none.
template <class List>
typename List::value_type* edit_by_id(List& list, Id id) {
  const auto at = place_of_id(std::as_const(list), id);
  return at ? &edit_at(list, *at) : nullptr;
}

inline bool listed(std::span<const Id> ids, Id id) { return std::ranges::find(ids, id) != ids.end(); }

inline bool in_scope(const std::optional<std::vector<Id>>& ids, Id id) { return !ids || listed(*ids, id); }

}  // namespace velk
