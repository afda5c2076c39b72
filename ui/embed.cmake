# Writes a C++ source that holds INPUT as bytes and answers ui::embeddedFile(NAME).
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
file(WRITE ${OUTPUT} "// Generated from ${NAME}; do not edit.
#include <string_view>

namespace ui {

namespace {
const unsigned char kData[] = {
${bytes}0};
} // namespace

std::string_view embeddedFile(std::string_view name) {
    if (name != \"${NAME}\") return {};
    return {reinterpret_cast<const char*>(kData), ${size}};
}

} // namespace ui
")
