/*
 * Wraps one ArchiveState, whose work buffer is shared by every article extraction. Articles are
 * returned as views into that buffer, while blob() returns bytes of its own.
 */
#include "character_reader/issue_archive.h"

namespace vx::character_reader {

namespace {

void append_to_vector(const std::uint8_t* data, std::size_t count, void* context) {
    // `context` must point to the vector that blob() passes. Each call appends, so the data may
    // come in several pieces.
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    bytes.insert(bytes.end(), data, data + count);
}

}  // namespace

std::span<const std::uint8_t> IssueArchive::article_text(std::uint32_t offset) {
    archive::extract_to_buffer(archive_, offset);
    return std::span<const std::uint8_t>(archive_.work_buffer).subspan(archive::work_data_offset);
}

std::span<const std::uint8_t> IssueArchive::article_bytes(std::uint32_t offset) {
    // article_text runs before work_length is read, because C++17 evaluates the object of a member
    // call before its arguments; the length therefore belongs to this article.
    return article_text(offset).first(archive_.work_length);
}

std::vector<std::uint8_t> IssueArchive::blob(std::uint32_t offset) {
    std::vector<std::uint8_t> bytes;
    archive::explode_blob(archive_, offset, append_to_vector, &bytes);
    return bytes;
}

void IssueArchive::write_file(std::uint32_t offset, const std::string& name, platform::FileMode mode) {
    archive::extract_to_file(archive_, offset, name, mode);
}

}  // namespace vx::character_reader
