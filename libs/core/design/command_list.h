#pragma once
// The design command catalogue: every command name with its one-line help text.
#include <array>
#include <string_view>

namespace velk {

struct CatalogueEntry {
  std::string_view name;
  std::string_view help;  // English; shown through translate
};

const std::array<CatalogueEntry, 90>& command_catalogue();

}  // namespace velk
