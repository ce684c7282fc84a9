// A zip archive built in memory, as an EPUB container wants it: entries in the order they are added,
// each stored or deflated (zlib's raw deflate), with local headers, the central directory and its end
// record. No zip64, no encryption, no extra fields; every entry carries one fixed time, so the same
// content makes the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::tool::exporting {

class ZipWriter {
public:
    enum class Method : std::uint16_t { stored = 0, deflated = 8 };

    // `name` is the entry's path inside the archive, '/' between folders. Throws ToolError when the
    // archive would outgrow what a zip without zip64 holds.
    void add(const std::string& name, std::span<const std::uint8_t> bytes, Method method = Method::deflated);
    void add(const std::string& name, const std::string& text, Method method = Method::deflated);

    // The archive: the entries and the central directory behind them.
    std::vector<std::uint8_t> finish() const;

private:
    struct Entry {
        std::string name;
        Method method;
        std::uint32_t crc = 0;
        std::uint32_t packed = 0;
        std::uint32_t size = 0;
        std::uint32_t local_header = 0;
    };
    std::vector<Entry> entries_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace vx::tool::exporting
