// Where the program image of an executable ends: the first byte after everything its own headers
// account for. An issue file carries its data block and archive from there on, as a DOS program
// carried data behind the load image its MZ header declares, and as a self-extracting archive carries
// its archive behind a Windows program.
#pragma once

#include <cstdint>

#include "archive/byte_source.h"

namespace vx::archive {

enum class ImageKind { elf, mz, pe };

struct ExecutableImage {
    ImageKind kind = ImageKind::elf;
    std::uint64_t end = 0;  // size of the image in bytes
};

// ELF (32 or 64 bit, little-endian): the furthest end of the ELF header, the program and section
// header tables, every segment's file bytes and every section's file bytes.
// PE (a Windows program: an MZ header whose e_lfanew points at "PE\0\0"): the furthest end of the
// headers (SizeOfHeaders), every section's raw data, the COFF symbol table with its string table, and
// the certificate table, which a signed program carries after its sections.
// MZ (a DOS program): the image size of the header's page count and last-page byte count.
// Throws vx::FatalError naming the file when it is neither or when its headers point past its end.
ExecutableImage find_image_end(const ByteSource& file);

const char* to_string(ImageKind kind);

}  // namespace vx::archive
