# Writes OUTPUT, a C++ source holding the bytes of INPUT as `velk::window_icon_png`.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT} "#include <cstdint>\n#include <span>\nnamespace velk {\nnamespace {\nconst std::uint8_t window_icon_png_bytes[] = {${bytes}};\n}\nstd::span<const std::uint8_t> window_icon_png() { return window_icon_png_bytes; }\n}  // namespace velk\n")
