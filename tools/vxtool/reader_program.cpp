#include "reader_program.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "archive/byte_source.h"
#include "archive/executable_image.h"
#include "archive/little_endian.h"
#include "archive/reader_marker.h"
#include "host/own_executable.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

using archive::read_le16;
using archive::read_le32;
using archive::read_le64;

// ELF64 fields used here, at their byte offsets.
constexpr std::size_t e_phoff = 32, e_shoff = 40, e_phentsize = 54, e_phnum = 56, e_shentsize = 58, e_shnum = 60,
                      e_shstrndx = 62;
constexpr std::size_t p_offset = 8, p_filesz = 32;
constexpr std::size_t sh_name = 0, sh_type = 4, sh_flags = 8, sh_offset = 24, sh_size = 32, sh_link = 40,
                      sh_info = 44, sh_addralign = 48;
constexpr std::size_t section_header_bytes = 64;
constexpr std::uint64_t flag_alloc = 0x2, flag_info_link = 0x40;
constexpr std::uint32_t type_rela = 4, type_nobits = 8, type_rel = 9;

// Overwrites bytes that already exist, lowest first; the vector is not grown, so at + width must
// lie within it.
void put_le(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The header keeps the bytes as read, while offset is later changed to the section's place in the
// new file. The name is a view into the reader's bytes and lives only as long as they do.
struct Section {
    std::array<std::uint8_t, section_header_bytes> header{};
    std::string_view name;
    std::uint64_t flags = 0, offset = 0, size = 0;
    std::uint32_t type = 0, link = 0;
    bool kept = true;
};

// A section that is loaded at run time is never left out, whatever its name.
bool only_for_debuggers(const Section& section) {
    if (section.flags & flag_alloc) return false;
    return section.name.starts_with(".debug") || section.name.starts_with(".zdebug") || section.name == ".symtab" ||
           section.name == ".strtab";
}

// Rounds up to a multiple: 4661 at alignment 16 gives 4672. ELF uses both 0 and 1 for no
// alignment, and 0 must not reach the division.
std::uint64_t align_up(std::uint64_t value, std::uint64_t alignment) {
    return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}

}  // namespace

void check_reader_program(std::span<const std::uint8_t> reader, const std::string& name) {
    const archive::MemoryBytes reader_file(name, reader);
    const archive::ExecutableImage image = archive::find_image_end(reader_file);
    if (image.kind != archive::ImageKind::elf && image.kind != archive::ImageKind::pe) {
        throw ToolError(place(name) + "the reader is not an ELF or PE program");
    }
    if (image.end != reader.size()) {
        throw ToolError(place(name) + std::to_string(reader.size() - image.end) + " bytes follow its " +
                        archive::to_string(image.kind) + " image: this is an issue file, not the plain reader program "
                        "(the reader is the file vxreader, installed beside vxtool)");
    }
    const std::string marker =
        std::string(archive::reader_marker_first_half) + std::string(archive::reader_marker_second_half);
    if (std::ranges::search(reader, marker).empty()) {
        throw ToolError(place(name) +
                        "not the VORTAMELLIX reader program (the reader is the file vxreader, installed beside vxtool)");
    }
}

LeanReader lean_reader_program(std::span<const std::uint8_t> reader) {
    // Made before any test, so each early return hands back the whole file with 0 bytes left out.
    const LeanReader unchanged{{reader.begin(), reader.end()}, 0};
    // The size test comes first, as the ELF header read below is 64 bytes long. Byte 4 is the
    // class (2 for 64-bit), byte 5 the byte order (1 for little-endian).
    if (reader.size() < 64 || reader[4] != 2 || reader[5] != 1) return unchanged;
    const std::uint64_t phoff = read_le64(reader, e_phoff), shoff = read_le64(reader, e_shoff);
    const std::size_t phentsize = read_le16(reader, e_phentsize), phnum = read_le16(reader, e_phnum);
    const std::size_t shentsize = read_le16(reader, e_shentsize), shnum = read_le16(reader, e_shnum);
    const std::size_t shstrndx = read_le16(reader, e_shstrndx);
    if (shnum == 0 || shentsize != section_header_bytes || shstrndx >= shnum ||
        shoff + shnum * section_header_bytes > reader.size() || phoff + phnum * phentsize > reader.size()) {
        return unchanged;
    }

    // Everything up to the end of the last segment is copied as it is.
    std::uint64_t segments_end = std::max<std::uint64_t>(64, phoff + phnum * phentsize);
    // Segments of every type count, not just loadable ones: one at 0x2000 with 0x500 bytes in the
    // file moves the end to at least 0x2500.
    for (std::size_t i = 0; i < phnum; ++i) {
        const auto entry = reader.subspan(phoff + i * phentsize, phentsize);
        segments_end = std::max(segments_end, read_le64(entry, p_offset) + read_le64(entry, p_filesz));
    }

    std::vector<Section> sections(shnum);
    for (std::size_t i = 0; i < shnum; ++i) {
        Section& section = sections[i];
        std::ranges::copy(reader.subspan(shoff + i * section_header_bytes, section_header_bytes),
                          section.header.begin());
        section.type = read_le32(section.header, sh_type);
        section.flags = read_le64(section.header, sh_flags);
        section.offset = read_le64(section.header, sh_offset);
        section.size = read_le64(section.header, sh_size);
        section.link = read_le32(section.header, sh_link);
        // A NOBITS section such as .bss has a size but no bytes in the file, so its range is not
        // held against the file's length.
        if (section.type != type_nobits && section.offset + section.size > reader.size()) return unchanged;
    }
    const Section& names = sections[shstrndx];
    for (Section& section : sections) {
        const std::uint32_t name_at = read_le32(section.header, sh_name);
        // A name offset outside the string table leaves the name empty, and the section is then
        // kept.
        if (name_at < names.size) {
            const auto* text = reinterpret_cast<const char*>(reader.data() + names.offset + name_at);
            section.name = std::string_view(text, strnlen(text, names.size - name_at));
        }
    }
    // Section 0, the reserved null entry, stays kept so that index 0 still means no section. The
    // table of section names stays even if it is called .strtab. A section starting before
    // segments_end is copied with the segments anyway, so its header stays too.
    for (std::size_t i = 1; i < shnum; ++i) {
        sections[i].kept = i == shstrndx || !only_for_debuggers(sections[i]) || sections[i].offset < segments_end;
    }
    // A kept section that names a left-out one (a relocation table of the symbols, say): keep everything.
    std::vector<std::uint32_t> new_index(shnum, 0);
    // With section 2 of five left out, the new indexes are 0, 1, 0, 2, 3.
    std::uint32_t next_index = 0;
    for (std::size_t i = 0; i < shnum; ++i) {
        if (sections[i].kept) new_index[i] = next_index++;
    }
    for (const Section& section : sections) {
        if (section.kept && section.link < shnum && section.link != 0 && !sections[section.link].kept) return unchanged;
    }
    if (next_index == shnum) return unchanged;

    LeanReader lean;
    // Segment offsets in the program headers stay right because nothing in this part moves.
    lean.bytes.assign(reader.begin(), reader.begin() + static_cast<std::ptrdiff_t>(segments_end));
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < shnum; ++i) {
        if (sections[i].kept && sections[i].offset >= segments_end) order.push_back(i);
    }
    // Appending in file order keeps the sections in their former sequence, even where the header
    // table lists them otherwise.
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return sections[i].offset; });
    for (const std::size_t i : order) {
        Section& section = sections[i];
        if (section.type == type_nobits) {
            section.offset = lean.bytes.size();
            continue;
        }
        lean.bytes.resize(align_up(lean.bytes.size(), read_le64(section.header, sh_addralign)), 0);
        const auto content = reader.subspan(section.offset, section.size);
        section.offset = lean.bytes.size();
        lean.bytes.insert(lean.bytes.end(), content.begin(), content.end());
    }

    lean.bytes.resize(align_up(lean.bytes.size(), 8), 0);
    const std::size_t table_at = lean.bytes.size();
    // Headers go out in index order, not in the order their contents were appended, because
    // new_index counts them that way. Name offsets need no change, as the name table is kept
    // whole.
    for (std::size_t i = 0; i < shnum; ++i) {
        Section& section = sections[i];
        if (!section.kept) continue;
        std::vector<std::uint8_t> header(section.header.begin(), section.header.end());
        put_le(header, sh_offset, section.offset, 8);
        if (section.link < shnum) put_le(header, sh_link, new_index[section.link], 4);
        const std::uint32_t info = read_le32(section.header, sh_info);
        // sh_info is a section index only in these cases. Elsewhere it is another kind of number,
        // such as a symbol count, and must not be renumbered.
        const bool info_is_section = (section.flags & flag_info_link) || section.type == type_rel ||
                                     section.type == type_rela;
        if (info_is_section && info < shnum) put_le(header, sh_info, new_index[info], 4);
        lean.bytes.insert(lean.bytes.end(), header.begin(), header.end());
    }
    // The ELF header lies in the copied part, which is at least 64 bytes; it is patched last, once
    // the table's place is known.
    put_le(lean.bytes, e_shoff, table_at, 8);
    put_le(lean.bytes, e_shnum, next_index, 2);
    put_le(lean.bytes, e_shstrndx, new_index[shstrndx], 2);
    // Alignment padding can outweigh what was left out, and the unsigned subtraction would then
    // wrap.
    lean.bytes_left_out = reader.size() > lean.bytes.size() ? reader.size() - lean.bytes.size() : 0;
    return lean;
}

std::filesystem::path default_reader() {
    std::error_code error;
    const auto self = std::filesystem::canonical(platform::own_executable(), error);
    if (error) throw ToolError("cannot find vxtool's own folder (" + error.message() + "); give --reader");
    // vxreader.exe beside vxtool.exe on Windows.
    return self.parent_path() / ("vxreader" + self.extension().string());
}

}  // namespace vx::tool
