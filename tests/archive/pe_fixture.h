// Small synthetic Windows programs: an MZ stub whose e_lfanew names a PE header, the optional header
// (PE32 or PE32+) with SizeOfHeaders and the certificate directory, a section table, and optionally a
// COFF symbol table with its string table. Only the fields that locate file bytes are filled in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "archive/elf_fixture.h"

namespace vx::test {

struct PeSection {
    std::uint32_t raw_pointer = 0;
    std::uint32_t raw_size = 0;
};

struct PeShape {
    bool pe32_plus = true;
    std::uint32_t size_of_headers = 0x400;
    std::vector<PeSection> sections{{0x400, 0x200}, {0x600, 0x1000}};
    std::uint32_t symbols_at = 0;  // 0: no COFF symbol table
    std::uint32_t symbol_count = 0;
    std::uint32_t string_table_bytes = 4;  // the string table's length field, itself included
    std::uint32_t certificate_at = 0;      // the certificate directory: a file offset and a size
    std::uint32_t certificate_bytes = 0;
    int optional_size = -1;  // -1: the full size for its kind (224 or 240 bytes)
};

constexpr std::uint32_t pe_header_at = 0x80;
constexpr std::uint32_t pe_optional_at = pe_header_at + 4 + 20;

// The optional header's size with all 16 data directories.
inline std::uint32_t pe_optional_size(const PeShape& shape) {
    if (shape.optional_size >= 0) return static_cast<std::uint32_t>(shape.optional_size);
    return shape.pe32_plus ? 240 : 224;
}

// The image's end as the headers give it, computed here independently of the reader's code: the
// furthest of the headers, the section table, each section's raw data, the symbol and string tables
// and the certificate table.
inline std::uint64_t pe_declared_end(const PeShape& shape) {
    std::uint64_t end = std::max<std::uint64_t>(shape.size_of_headers,
                                                pe_optional_at + pe_optional_size(shape) + 40 * shape.sections.size());
    for (const PeSection& s : shape.sections) {
        if (s.raw_size != 0) end = std::max<std::uint64_t>(end, std::uint64_t{s.raw_pointer} + s.raw_size);
    }
    if (shape.symbols_at != 0) {
        end = std::max<std::uint64_t>(end, std::uint64_t{shape.symbols_at} + 18ull * shape.symbol_count +
                                               std::max<std::uint32_t>(shape.string_table_bytes, 4));
    }
    if (shape.certificate_bytes != 0) {
        end = std::max<std::uint64_t>(end, std::uint64_t{shape.certificate_at} + shape.certificate_bytes);
    }
    return end;
}

// The program, `file_size` bytes long (0: exactly as long as its declared image; shorter cuts off what
// the headers declare, longer appends data).
inline std::vector<std::uint8_t> make_pe(const PeShape& shape, std::size_t file_size = 0) {
    const std::uint32_t optional_size = pe_optional_size(shape);
    const std::size_t header_bytes = pe_optional_at + optional_size + 40 * shape.sections.size();
    const std::size_t length = file_size != 0 ? file_size : pe_declared_end(shape);
    std::vector<std::uint8_t> bytes(std::max(header_bytes, length), 0xCC);
    std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header_bytes), 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    put(bytes, 2, 0x90, 2);  // the stub's own MZ image: 3 pages, 0x90 bytes in the last
    put(bytes, 4, 3, 2);
    put(bytes, 0x3C, pe_header_at, 4);  // e_lfanew
    const std::uint8_t signature[] = {'P', 'E', 0, 0};
    std::copy(std::begin(signature), std::end(signature), bytes.begin() + pe_header_at);
    const std::size_t coff = pe_header_at + 4;
    put(bytes, coff + 0, 0x8664, 2);  // Machine: x86-64
    put(bytes, coff + 2, shape.sections.size(), 2);
    put(bytes, coff + 8, shape.symbols_at, 4);
    put(bytes, coff + 12, shape.symbol_count, 4);
    put(bytes, coff + 16, optional_size, 2);
    const std::size_t optional = pe_optional_at;
    if (optional_size >= 2) put(bytes, optional, shape.pe32_plus ? 0x20B : 0x10B, 2);
    if (optional_size >= 64) put(bytes, optional + 60, shape.size_of_headers, 4);
    const std::size_t directory_count_at = optional + (shape.pe32_plus ? 108 : 92);
    if (optional_size >= directory_count_at - optional + 4) {
        put(bytes, directory_count_at, 16, 4);  // NumberOfRvaAndSizes
        const std::size_t certificate = directory_count_at + 4 + 8 * 4;
        if (certificate + 8 <= optional + optional_size) {
            put(bytes, certificate, shape.certificate_at, 4);
            put(bytes, certificate + 4, shape.certificate_bytes, 4);
        }
    }
    std::size_t entry = optional + optional_size;
    for (const PeSection& s : shape.sections) {
        put(bytes, entry + 16, s.raw_size, 4);  // SizeOfRawData
        put(bytes, entry + 20, s.raw_pointer, 4);  // PointerToRawData
        entry += 40;
    }
    if (shape.symbols_at != 0 && shape.symbols_at + 18ull * shape.symbol_count + 4 <= bytes.size()) {
        put(bytes, shape.symbols_at + 18ull * shape.symbol_count, shape.string_table_bytes, 4);
    }
    bytes.resize(length, 0xAB);
    return bytes;
}

}  // namespace vx::test
