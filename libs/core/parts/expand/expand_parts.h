#pragma once
// The parts builder's single entry point: a whole project turned into its parts.
#include <memory>
#include <optional>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/units/hardware_item.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The parts one document's builds keep for its next build: a document edited after another was
// built on the same thread finds its own parts still there. Empty until a build uses it; its
// copies share it, so a copy must stay on the thread that builds with it.
class PartsStore {
 private:
  friend class UsePartsStore;
  mutable std::shared_ptr<void> state_;  // what the builds kept: a memo, made by the first one
};

// While it lives, this thread's builds keep their parts in `store` instead of the thread's own
// (and it keeps them alive); scopes nest, the innermost counts.
class UsePartsStore {
 public:
  explicit UsePartsStore(const PartsStore& store);
  ~UsePartsStore();
  UsePartsStore(const UsePartsStore&) = delete;
  UsePartsStore& operator=(const UsePartsStore&) = delete;

 private:
  std::shared_ptr<void> held_;
  void* previous_;
};

// Cabinets (carcass, then fronts), corner units, the object tree and countertops, in project
// order; then their holes, then position numbers. The first error refuses the whole project; the
// project is never changed and the same project always gives the same list.
//
// Each store (the document's in a `UsePartsStore` scope, else the thread's own) keeps the parts of
// the top-level objects it built last, each with the record it
// was built from, and the list it handed back; an object whose record and shared inputs
// (materials, bandings, fastener definitions, language) are unchanged is not built again, so an
// edit costs what it changes. The kept list is patched: a part is drilled again only where the
// fastener instances or the hardware holes that reach it may have changed (a hardware hole is
// found again only where an object built afresh reaches it), its position key is made again only
// then, and the labels are given again only when some part's key or a user's label changed. An
// edit that leaves every object in its place with its count of parts (a move, most resizes) is
// patched through indexes kept with the list (each object's place, the hole groups by the objects
// they drill and by where their holes lie), so that what follows the finding of the changed
// records costs what the edit changed, not what the project holds.
Result<std::vector<BuiltPart>> expand_parts(const Project& project);

// The same build, for a caller who only needs to know that the project builds: the parts stay
// in the store in use and no copy is handed back, their position labels given by the next build
// that hands them out; the error is the one `expand_parts` gives.
Status check_parts_build(const Project& project);

// The same build, its list lent instead of copied (a reader of a large project's parts, such as the
// model check, need not copy them): the store's kept list, which lives until the store's next
// build; null where only a build from nothing serves (top-level ids that repeat), for which the
// caller asks `expand_parts`.
Result<const std::vector<BuiltPart>*> kept_parts(const Project& project);

// The same list built from nothing, every object afresh: what `expand_parts` must always equal.
Result<std::vector<BuiltPart>> expand_parts_whole(const Project& project);

// Each unit's own fasteners counted by name as the store's last build planned them, cabinets and
// corner units in project order, where that build was of this very project (every top-level list
// and shared input as it is now); none otherwise. The lists live until the store's next build.
struct KeptUnitFasteners {
  std::vector<const std::vector<FastenerCount>*> cabinets, corners;
};
std::optional<KeptUnitFasteners> kept_unit_fasteners(const Project& project);

// Each cabinet's hardware items as the store's last build made them, where that build holds the
// cabinet as it is now (the same record, materials, bandings, fastener definitions and language);
// null for the others. The lists live until the store's next build.
std::vector<const std::vector<HardwareItem>*> kept_cabinet_hardware(const Project& project);

}  // namespace velk
