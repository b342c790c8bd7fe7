#pragma once
// What one frame of a 3D view reports: at most one thing the user did, which the main 3D area
// turns into a selection change or one design command. The view itself never edits the project.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace velk {

namespace view_event {
struct PartPicked {  // a primary click on a part
  std::size_t part = 0;
  bool operator==(const PartPicked&) const = default;
};
struct ClickedNothing {
  bool operator==(const ClickedNothing&) const = default;
};
struct Secondary {  // a secondary click, on a part or on nothing
  std::optional<std::size_t> part;
  bool operator==(const Secondary&) const = default;
};
struct ObjectPicked {  // a furniture item; additive when it came from a secondary click
  std::uint32_t id = 0;
  bool additive = false;
  bool operator==(const ObjectPicked&) const = default;
};
struct Moved {  // an object drag ended: whole millimetres along one axis
  std::array<double, 3> d{};
  bool operator==(const Moved&) const = default;
};
struct BoxChanged {  // a face drag ended with a new box of the dragged part
  std::array<double, 3> lo{}, hi{};
  bool operator==(const BoxChanged&) const = default;
};
struct RulerPoint {
  std::array<double, 3> at{};
  bool operator==(const RulerPoint&) const = default;
};
struct Band {  // a rubber band ended over these parts, in list order
  std::vector<std::size_t> parts;
  bool additive = false;
  bool operator==(const Band&) const = default;
};
}  // namespace view_event

using ViewEvent = std::variant<std::monostate, view_event::PartPicked, view_event::ClickedNothing,
                               view_event::Secondary, view_event::ObjectPicked, view_event::Moved,
                               view_event::BoxChanged, view_event::RulerPoint, view_event::Band>;

}  // namespace velk
