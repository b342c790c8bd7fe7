#pragma once
// The per-user configuration folder that holds settings, the login, recent files, recovery copies
// and the other files VELK keeps between runs.
#include <filesystem>
#include <optional>

namespace velk {

// `velk` inside XDG_CONFIG_HOME (used as set, also when empty), else APPDATA, else HOME/.config;
// none when none of them is set. The folder is not created. Before answering, a folder of one of
// the product's earlier names (`mirel-works`, then `sornel-kits`) in the same base folder is
// renamed into place while the configuration folder does not exist yet; a failed rename is ignored.
// Reads the environment on every call and keeps no state.
std::optional<std::filesystem::path> config_dir();

}  // namespace velk
