#pragma once
// The identity of the script engine's library as loaded in this process: the build id its linker
// wrote into it. Code the engine compiled is reused only by the very library that compiled it.
#include <string>

namespace velk {

// The build id as hex digits; empty when the library carries none or it cannot be found.
std::string engine_build_id();

}  // namespace velk
