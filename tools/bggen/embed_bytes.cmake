# Writes a binary file as a C++ array: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<function>
# -DHEADER=<include> -P embed_bytes.cmake. The function returns the bytes as a span.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Twenty bytes a line.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from the background picture painted by tools/bggen; do not edit.
#include \"${HEADER}\"

namespace vx::data {

namespace {
const std::uint8_t picture_bytes[${byte_count}] = {
    ${bytes}
};
}  // namespace

std::span<const std::uint8_t> ${NAME}() { return picture_bytes; }

}  // namespace vx::data
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
