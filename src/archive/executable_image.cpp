/*
 * Finds where an executable's own bytes stop by reading its headers through a ByteSource. The
 * first bytes choose the format: ELF files go through one routine driven by a table of field
 * offsets for 32 or 64 bits, MZ files through a short calculation on the page count. For ELF the
 * result is the furthest end among the headers, tables, segments and sections, gathered in an
 * ImageExtent. A range that leaves the file throws, so the end returned never exceeds the file's
 * size.
 */
#include "archive/executable_image.h"

#include <algorithm>
#include <string>

#include "archive/little_endian.h"
#include "common/fatal_error.h"

namespace vx::archive {
namespace {

// The fields of the ELF header, program header and section header that locate file bytes, at their
// offsets for the two ELF classes.
struct ElfLayout {
    std::size_t header_bytes;
    std::size_t phoff_at, shoff_at, ehsize_at, phentsize_at, phnum_at, shentsize_at, shnum_at;
    // The least entry sizes accepted. Entries may be longer, since the tables are stepped through
    // by the size the file's header states.
    std::size_t ph_min_bytes, ph_offset_at, ph_filesz_at;
    std::size_t sh_min_bytes, sh_type_at, sh_offset_at, sh_size_at;
    bool wide;  // 64-bit addresses and sizes
};

// The values follow the member order of ElfLayout, so the two must change together. For example,
// the program header table's offset is 4 bytes at byte 28 in the 32-bit class and 8 bytes at byte
// 32 in the 64-bit class.
constexpr ElfLayout elf32{52, 28, 32, 40, 42, 44, 46, 48, 32, 4, 16, 40, 4, 16, 20, false};
constexpr ElfLayout elf64{64, 32, 40, 52, 54, 56, 58, 60, 56, 8, 32, 64, 4, 24, 32, true};

constexpr std::uint32_t section_type_nobits = 8;  // occupies no file bytes (.bss)

// Widens 32-bit values to 64 bits so that one routine can serve both classes.
std::uint64_t read_address(std::span<const std::uint8_t> bytes, std::size_t at, bool wide) {
    return wide ? read_le64(bytes, at) : read_le32(bytes, at);
}

// A running maximum: ranges may come in any order, overlap or repeat.
class ImageExtent {
public:
    ImageExtent(const ByteSource& file) : file_(file) {}
    // Records [offset, offset + size) after checking it lies inside the file.
    void include(std::uint64_t offset, std::uint64_t size, const char* what) {
        // Written as a subtraction because a huge 64-bit size could wrap offset + size to a small
        // number and pass. A range of size 0 is still checked, and can still raise the end to its
        // offset.
        if (offset > file_.size() || size > file_.size() - offset) {
            throw FatalError(file_.name() + ": " + what + " at byte " + std::to_string(offset) +
                             " reaches past the end of the file");
        }
        end_ = std::max(end_, offset + size);
    }
    std::uint64_t end() const { return end_; }

private:
    const ByteSource& file_;
    std::uint64_t end_ = 0;
};

std::uint64_t elf_image_end(const ByteSource& file, const ElfLayout& layout) {
    const auto header = file.read(0, layout.header_bytes, "ELF header");
    const std::uint64_t phoff = read_address(header, layout.phoff_at, layout.wide);
    const std::uint64_t shoff = read_address(header, layout.shoff_at, layout.wide);
    const std::uint16_t ehsize = read_le16(header, layout.ehsize_at);
    const std::uint16_t phentsize = read_le16(header, layout.phentsize_at);
    const std::uint16_t phnum = read_le16(header, layout.phnum_at);
    const std::uint16_t shentsize = read_le16(header, layout.shentsize_at);
    const std::uint16_t shnum = read_le16(header, layout.shnum_at);

    ImageExtent extent(file);
    // A stated header size below the fixed one is not believed: the image is at least
    // layout.header_bytes long.
    extent.include(0, std::max<std::uint64_t>(ehsize, layout.header_bytes), "ELF header");
    if (phnum != 0) {
        if (phentsize < layout.ph_min_bytes) throw FatalError(file.name() + ": ELF program headers too small");
        // Both factors are 16-bit, so the product fits even in 32 bits.
        extent.include(phoff, std::uint64_t{phnum} * phentsize, "ELF program header table");
        const auto table = file.read(phoff, std::size_t{phnum} * phentsize, "ELF program header table");
        for (std::size_t i = 0; i < phnum; ++i) {
            const std::span<const std::uint8_t> entry(table.data() + i * phentsize, phentsize);
            extent.include(read_address(entry, layout.ph_offset_at, layout.wide),
                           read_address(entry, layout.ph_filesz_at, layout.wide), "ELF segment");
        }
    }
    // ELF writes a zero count here when the real number of sections stands in the first section
    // header. Going on would leave the sections out and give too early an end. Both fields zero
    // means there is no section table, which is accepted.
    if (shoff != 0 && shnum == 0) {
        throw FatalError(file.name() + ": ELF extended section numbering is not supported");
    }
    if (shnum != 0) {
        if (shentsize < layout.sh_min_bytes) throw FatalError(file.name() + ": ELF section headers too small");
        extent.include(shoff, std::uint64_t{shnum} * shentsize, "ELF section header table");
        const auto table = file.read(shoff, std::size_t{shnum} * shentsize, "ELF section header table");
        for (std::size_t i = 0; i < shnum; ++i) {
            const std::span<const std::uint8_t> entry(table.data() + i * shentsize, shentsize);
            // Such a section states its size in memory. Counting it could push the end into the
            // data behind the image or past the file.
            if (read_le32(entry, layout.sh_type_at) == section_type_nobits) continue;
            extent.include(read_address(entry, layout.sh_offset_at, layout.wide),
                           read_address(entry, layout.sh_size_at, layout.wide), "ELF section");
        }
    }
    return extent.end();
}

std::uint64_t mz_image_end(const ByteSource& file) {
    const auto header = file.read(0, 6, "MZ header");
    const std::uint16_t bytes_in_last_page = read_le16(header, 2);
    const std::uint16_t pages = read_le16(header, 4);
    if (pages == 0 || bytes_in_last_page >= 512) {
        throw FatalError(file.name() + ": MZ header gives no valid image size");
    }
    // The page count includes the last, partly filled page. With 3 pages and 100 bytes in the
    // last, the end is 1536 - 412 = 1124; a last-page count of 0 means a full page, giving 1536.
    const std::uint64_t end = std::uint64_t{pages} * 512 - (bytes_in_last_page == 0 ? 0 : 512 - bytes_in_last_page);
    if (end > file.size()) {
        throw FatalError(file.name() + ": MZ image of " + std::to_string(end) + " bytes is longer than the file");
    }
    return end;
}

}  // namespace

ExecutableImage find_image_end(const ByteSource& file) {
    if (file.size() >= 2) {
        // Reads at most 6 bytes so that a shorter file still reaches the error message below. The
        // ELF test needs all six, the MZ test only two.
        const auto magic = file.read(0, std::min<std::uint64_t>(file.size(), 6), "file header");
        if (magic.size() >= 6 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F') {
            // Byte order is checked before the class because the header fields are read with
            // little-endian readers only.
            if (magic[5] != 1) throw FatalError(file.name() + ": big-endian ELF is not supported");
            if (magic[4] == 1) return {ImageKind::elf, elf_image_end(file, elf32)};
            if (magic[4] == 2) return {ImageKind::elf, elf_image_end(file, elf64)};
            throw FatalError(file.name() + ": unknown ELF class " + std::to_string(magic[4]));
        }
        // Either order of the two signature letters is accepted as MZ.
        if ((magic[0] == 'M' && magic[1] == 'Z') || (magic[0] == 'Z' && magic[1] == 'M')) {
            return {ImageKind::mz, mz_image_end(file)};
        }
    }
    throw FatalError(file.name() + ": not an executable (neither ELF nor MZ)");
}

const char* to_string(ImageKind kind) { return kind == ImageKind::elf ? "ELF" : "MZ"; }

}  // namespace vx::archive
