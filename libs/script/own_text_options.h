#pragma once
// How the program's own text (the prelude) is compiled, by the engine and by the build alike. For
// the engine's sources only (engine.cpp and the build's program), which see its headers.
#include <js/CompileOptions.h>

namespace velk {

// The source name of the program's own text; the script's text has none.
inline constexpr const char* own_source = "velk:prelude";

// Compiled whole once: a function left for later would be parsed again in every run's global.
inline void set_own_options(JS::CompileOptions& options) {
  options.setFile(own_source);
  options.setForceFullParse();
}

}  // namespace velk
