/*
 * Builds the two dialog filters; zenity_filter passes their names through translate when a dialog
 * opens.
 */
#include "app/platform/platform.h"

#include "core/i18n/message.h"

namespace velk {

FileFilter models_filter() { return {std::string(msg("Models")), {"velk", "sornel", "b3d", "fr3d"}}; }

FileFilter project_filter() { return {std::string(msg("VELK project")), {"velk"}}; }

}  // namespace velk
