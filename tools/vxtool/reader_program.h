// The reader program that an issue file carries: checked to be the VORTAMELLIX reader, and made lean
// by leaving out what only a debugger reads (the .debug sections and the symbol table).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vx::tool {

struct LeanReader {
    std::vector<std::uint8_t> bytes;
    std::size_t bytes_left_out = 0;  // debugging sections and symbols not copied
};

// Throws ToolError naming `name` when the bytes are not an ELF or PE program with nothing after its
// image, or do not carry the reader's marker (reader_marker.h).
void check_reader_program(std::span<const std::uint8_t> reader, const std::string& name);

// The same ELF program without its .debug sections, .symtab and .strtab; the loadable segments keep
// their bytes and offsets, so the program runs exactly as before. An ELF file that is not 64-bit
// little-endian (a Windows reader, which is linked without symbols), or whose kept sections refer to a
// left-out one, is returned unchanged.
LeanReader lean_reader_program(std::span<const std::uint8_t> reader);

// The reader program built beside vxtool (vxreader, or vxreader.exe beside vxtool.exe, in vxtool's own
// folder), taken when no --reader is given. Throws ToolError when vxtool cannot find its own folder.
std::filesystem::path default_reader();

}  // namespace vx::tool
