// Small synthetic executables: a 64-bit ELF whose program image is given by one segment and one
// section, and a DOS MZ header declaring its image size.
#pragma once

#include <cstdint>
#include <vector>

#include "archive/little_endian.h"

namespace vx::test {

struct ElfShape {
    std::uint64_t segment_end = 200;         // one segment [0, segment_end)
    std::uint64_t section_offset = 64;       // one PROGBITS section
    std::uint64_t section_size = 100;
    std::uint64_t section_table_at = 512;    // three entries of 64 bytes: null, PROGBITS, NOBITS
};

inline void put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The ELF file, exactly as long as its image (the furthest of the header tables, segment and section).
inline std::vector<std::uint8_t> make_elf64(const ElfShape& shape) {
    const std::uint64_t section_table_end = shape.section_table_at + 3 * 64;
    std::uint64_t end = std::max({shape.segment_end, shape.section_offset + shape.section_size, section_table_end,
                                  std::uint64_t{64 + 56}});
    std::vector<std::uint8_t> bytes(end, 0);
    const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
    std::copy(std::begin(ident), std::end(ident), bytes.begin());
    put(bytes, 16, 2, 2);                     // e_type: executable
    put(bytes, 18, 0x3E, 2);                  // e_machine: x86-64
    put(bytes, 20, 1, 4);                     // e_version
    put(bytes, 32, 64, 8);                    // e_phoff
    put(bytes, 40, shape.section_table_at, 8);  // e_shoff
    put(bytes, 52, 64, 2);                    // e_ehsize
    put(bytes, 54, 56, 2);                    // e_phentsize
    put(bytes, 56, 1, 2);                     // e_phnum
    put(bytes, 58, 64, 2);                    // e_shentsize
    put(bytes, 60, 3, 2);                     // e_shnum
    put(bytes, 64 + 0, 1, 4);                 // PT_LOAD
    put(bytes, 64 + 8, 0, 8);                 // p_offset
    put(bytes, 64 + 32, shape.segment_end, 8);  // p_filesz
    const std::size_t progbits = shape.section_table_at + 64;
    put(bytes, progbits + 4, 1, 4);           // SHT_PROGBITS
    put(bytes, progbits + 24, shape.section_offset, 8);
    put(bytes, progbits + 32, shape.section_size, 8);
    const std::size_t nobits = shape.section_table_at + 128;
    put(bytes, nobits + 4, 8, 4);             // SHT_NOBITS: no file bytes, whatever its size
    put(bytes, nobits + 24, 64, 8);
    put(bytes, nobits + 32, 1u << 30, 8);
    return bytes;
}

// An MZ header of `pages` 512-byte pages, the last holding `last_page_bytes` (0: full), in a file of
// `file_size` bytes.
inline std::vector<std::uint8_t> make_mz(std::uint16_t pages, std::uint16_t last_page_bytes, std::size_t file_size) {
    std::vector<std::uint8_t> bytes(file_size, 0x90);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    put(bytes, 2, last_page_bytes, 2);
    put(bytes, 4, pages, 2);
    return bytes;
}

}  // namespace vx::test
