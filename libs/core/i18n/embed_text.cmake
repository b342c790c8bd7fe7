# Writes OUTPUT, a C++ source whose function FUNCTION() returns the bytes of the INPUTS files
# (a "|"-separated list), one after another, each ending with a line break.
# Run as: cmake -DINPUTS=a|b -DOUTPUT=... -DFUNCTION=... -P embed_text.cmake
string(REPLACE "|" ";" inputs "${INPUTS}")
set(hex "")
foreach(input ${inputs})
  file(READ ${input} part HEX)
  string(APPEND hex "${part}0a")
endforeach()
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# One line per 32 bytes keeps the generated file readable in a diff tool.
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
"// Generated from the translation tables; do not edit.
#include <string_view>

#include \"core/i18n/builtin_texts.h\"

namespace velk {

namespace {
// Named after the function so that several tables can share one unit of a unity build.
constexpr char ${FUNCTION}_bytes[] = {
${bytes}'\\0'};
}  // namespace

std::string_view ${FUNCTION}() { return std::string_view(${FUNCTION}_bytes, ${size}); }

}  // namespace velk
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
