#include "export/zip_writer.h"

#include <zlib.h>

#include <limits>

#include "tool_error.h"

namespace vx::tool::exporting {
namespace {

// 2026-01-01 00:00 in MS-DOS form: a fixed time for every entry.
constexpr std::uint16_t dos_time = 0;
constexpr std::uint16_t dos_date = ((2026 - 1980) << 9) | (1 << 5) | 1;
constexpr std::uint16_t version_needed = 20;
constexpr std::uint16_t utf8_names = 1u << 11;

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::vector<std::uint8_t> deflate_raw(std::span<const std::uint8_t> bytes, const std::string& name) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw ToolError(name + ": zlib cannot start deflating");
    }
    std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw ToolError(name + ": zlib could not deflate the entry");
    return packed;
}

}  // namespace

void ZipWriter::add(const std::string& name, std::span<const std::uint8_t> bytes, Method method) {
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    if (bytes.size() >= limit || bytes_.size() >= limit / 2 || name.size() > 0xFFFF || entries_.size() >= 0xFFFF) {
        throw ToolError(name + ": too large for a zip archive without zip64");
    }
    Entry entry{name, method};
    entry.crc = static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    entry.size = static_cast<std::uint32_t>(bytes.size());
    entry.local_header = static_cast<std::uint32_t>(bytes_.size());
    std::vector<std::uint8_t> deflated;
    std::span<const std::uint8_t> data = bytes;
    if (method == Method::deflated) {
        deflated = deflate_raw(bytes, name);
        data = deflated;
    }
    entry.packed = static_cast<std::uint32_t>(data.size());

    put32(bytes_, 0x04034B50);
    put16(bytes_, version_needed);
    put16(bytes_, utf8_names);
    put16(bytes_, static_cast<std::uint16_t>(method));
    put16(bytes_, dos_time);
    put16(bytes_, dos_date);
    put32(bytes_, entry.crc);
    put32(bytes_, entry.packed);
    put32(bytes_, entry.size);
    put16(bytes_, static_cast<std::uint32_t>(name.size()));
    put16(bytes_, 0);  // no extra field
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    entries_.push_back(std::move(entry));
}

void ZipWriter::add(const std::string& name, const std::string& text, Method method) {
    add(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), method);
}

std::vector<std::uint8_t> ZipWriter::finish() const {
    std::vector<std::uint8_t> out = bytes_;
    const auto directory_start = static_cast<std::uint32_t>(out.size());
    for (const Entry& entry : entries_) {
        put32(out, 0x02014B50);
        put16(out, 0x0300 | version_needed);  // made by: Unix
        put16(out, version_needed);
        put16(out, utf8_names);
        put16(out, static_cast<std::uint16_t>(entry.method));
        put16(out, dos_time);
        put16(out, dos_date);
        put32(out, entry.crc);
        put32(out, entry.packed);
        put32(out, entry.size);
        put16(out, static_cast<std::uint32_t>(entry.name.size()));
        put16(out, 0);           // extra field
        put16(out, 0);           // comment
        put16(out, 0);           // disk
        put16(out, 0);           // internal attributes
        put32(out, 0100644u << 16);  // external attributes: a regular file, rw-r--r--
        put32(out, entry.local_header);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
    }
    const auto directory_size = static_cast<std::uint32_t>(out.size()) - directory_start;
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries_.size()));
    put16(out, static_cast<std::uint32_t>(entries_.size()));
    put32(out, directory_size);
    put32(out, directory_start);
    put16(out, 0);  // no comment
    return out;
}

}  // namespace vx::tool::exporting
