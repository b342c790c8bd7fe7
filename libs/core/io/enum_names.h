#pragma once
// The JSON names of the fifteen enumerations of the stored records and command parameters, in
// declaration order (a value's index is its place here). Names are case-sensitive; indexes are
// never written or accepted.
//
// An enumeration type is bound to its list once, beside its schemas:
//   template <> struct velk::json::EnumNames<Kind> {
//     static constexpr auto names = velk::json::names::kind;
//   };
// `Wall` carries data ("Right" holds a number), so its codec is written by hand over the same
// list (see read_unit_variant and Source::begin_variant).
#include <array>
#include <string_view>

namespace velk::json::names {

using std::string_view;

inline constexpr std::array<string_view, 4> kind{"body", "back", "door", "drawer"};
inline constexpr std::array<string_view, 3> plane{"front", "horizontal", "vertical"};
inline constexpr std::array<string_view, 3> texture{"Default", "Horizontal", "Vertical"};
inline constexpr std::array<string_view, 2> face{"back", "front"};
inline constexpr std::array<string_view, 4> side{"back", "left", "right", "front"};
inline constexpr std::array<string_view, 2> end{"left", "right"};
inline constexpr std::array<string_view, 3> hinge_side{"left", "right", "none"};
inline constexpr std::array<string_view, 3> handle_place{"top", "middle", "bottom"};
inline constexpr std::array<string_view, 2> lift{"gas", "blum-hk-s"};
inline constexpr std::array<string_view, 3> runners{"ball", "blum-tandem-550h", "hettich-atira"};
inline constexpr std::array<string_view, 3> hole_kind{"blind", "through", "edge"};
inline constexpr std::array<string_view, 4> molding_kind{"cornice", "plinth", "socle", "profile"};
inline constexpr std::array<string_view, 7> item_kind{"window", "door", "opening", "pipe", "radiator", "column", "box"};
inline constexpr std::array<string_view, 3> mount{"overlay", "half", "inset"};
inline constexpr std::array<string_view, 3> wall{"Back", "Left", "Right"};

}  // namespace velk::json::names
