#pragma once
// A stored remainder of an earlier cutting, and the offcut store file that lists them.
#include <string>
#include <vector>

namespace velk {

struct Offcut {
  std::string material;  // serves parts whose material name is the same, byte for byte
  double thickness = 0;
  double length = 0;
  double width = 0;
  std::string order;  // the job it is left over from; may be empty
  bool operator==(const Offcut&) const = default;
};

// The store file's object as read, before its format is checked.
struct OffcutFile {
  std::string format;
  std::vector<Offcut> offcuts;
  bool operator==(const OffcutFile&) const = default;
};

}  // namespace velk
