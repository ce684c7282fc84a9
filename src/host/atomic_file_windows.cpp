// The Windows side of the atomic writer (atomic_file.h): the temporary file is created with
// CreateFileW, shared for reading only, so that nobody can delete it while it is written (that is
// its lock: remove_stale_temporaries deletes only what no process holds open); commit flushes it and
// puts it in the target's place with ReplaceFileW, or MoveFileExW where no target exists yet.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "common/fatal_error.h"
#include "host/atomic_file.h"
#include "host/windows_text.h"

namespace vx::platform {
namespace {

constexpr std::wstring_view temporary_mark = L".vx44-";
constexpr std::wstring_view temporary_end = L".part";

std::string last_error_text() { return windows_error_text(GetLastError()); }

std::string shown(const std::filesystem::path& path) { return utf8_of(path.native()); }

std::filesystem::path temporary_name_beside(const std::filesystem::path& target, std::uint32_t tag) {
    wchar_t hex[16];
    std::swprintf(hex, 16, L"%08x", static_cast<unsigned>(tag));
    return target.parent_path() / (L"." + target.filename().native() + std::wstring(temporary_mark) + hex +
                                   std::wstring(temporary_end));
}

bool is_hex_digit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'); }

bool is_temporary_name(std::wstring_view name) {
    constexpr std::size_t tail = temporary_mark.size() + 8 + temporary_end.size();
    if (name.size() < 2 + tail || name.front() != L'.' || !name.ends_with(temporary_end)) return false;
    const std::wstring_view marked = name.substr(name.size() - tail);
    return marked.starts_with(temporary_mark) &&
           std::all_of(marked.begin() + static_cast<std::ptrdiff_t>(temporary_mark.size()),
                       marked.end() - static_cast<std::ptrdiff_t>(temporary_end.size()), is_hex_digit);
}

// The target's name of a temporary file's `name` (".NAME.vx44-XXXXXXXX.part" -> "NAME"), in UTF-8.
std::string target_of_temporary(std::wstring_view name) {
    constexpr std::size_t tail = temporary_mark.size() + 8 + temporary_end.size();
    return utf8_of(name.substr(1, name.size() - 1 - tail));
}

// The read-only attribute is Windows' chmod a-w: its owner protected the file.
bool is_write_protected(const std::filesystem::path& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

HANDLE handle_of(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileMode) : target_(std::move(target)) {
    // Windows has no permission bits to give: a program is runnable by its name, whatever the mode.
    if (target_.filename().empty()) throw FatalError(shown(target_) + ": cannot create: not a file name");
    if (is_write_protected(target_)) {
        throw FatalError(shown(target_) + ": is write-protected, so it was kept; make it writable or remove it "
                         "to let the reader write it");
    }
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path candidate = temporary_name_beside(target_, random());
        const HANDLE file = CreateFileW(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
            if (fd < 0) {
                CloseHandle(file);
                DeleteFileW(candidate.c_str());
                throw FatalError(shown(target_) + ": cannot create: no file descriptor left");
            }
            descriptor_ = fd;
            temporary_ = std::move(candidate);
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) throw FatalError(shown(target_) + ": cannot create: " + last_error_text());
    }
    throw FatalError(shown(target_) + ": cannot create: no free temporary name");
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) discard();
}

void AtomicFileWriter::discard() noexcept {
    if (descriptor_ >= 0) {
        _close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        DeleteFileW(temporary_.c_str());
        temporary_.clear();
    }
}

void AtomicFileWriter::write(std::span<const std::uint8_t> bytes) {
    if (descriptor_ < 0) throw FatalError(shown(target_) + ": write after the file was closed");
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_of(descriptor_), bytes.data(), chunk, &written, nullptr)) {
            throw FatalError(shown(target_) + ": write failed after " + std::to_string(bytes_written_) +
                             " bytes: " + last_error_text());
        }
        if (written == 0) {
            throw FatalError(shown(target_) + ": write failed after " + std::to_string(bytes_written_) +
                             " bytes: nothing written");
        }
        bytes = bytes.subspan(written);
        bytes_written_ += written;
    }
}

void AtomicFileWriter::commit() {
    if (descriptor_ < 0) throw FatalError(shown(target_) + ": commit after the file was closed");
    if (!FlushFileBuffers(handle_of(descriptor_))) {
        throw FatalError(shown(target_) + ": cannot sync: " + last_error_text());
    }
    const int fd = descriptor_;
    descriptor_ = -1;
    if (_close(fd) != 0) throw FatalError(shown(target_) + ": cannot close");
    // ReplaceFileW keeps the replaced file's attributes and security; a new target is a plain move.
    // ReplaceFileW takes whole paths (a bare file name fails with ERROR_DIRECTORY).
    std::error_code error;
    const std::filesystem::path target = std::filesystem::absolute(target_, error);
    const std::filesystem::path temporary = std::filesystem::absolute(temporary_, error);
    const bool target_exists = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
    const bool replaced =
        target_exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                     nullptr, nullptr) != 0
                      : MoveFileExW(temporary.c_str(), target.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) throw FatalError(shown(target_) + ": cannot replace: " + last_error_text());
    temporary_.clear();
    committed_ = true;
}

std::size_t remove_stale_temporaries(const std::filesystem::path& folder,
                                     const std::function<bool(std::string_view)>& is_own_name) noexcept {
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::wstring name = entry.path().filename().native();
        if (!is_temporary_name(name) || !is_own_name(target_of_temporary(name)) || !entry.is_regular_file(error)) continue;
        // Fails with a sharing violation while its writer holds it open.
        if (DeleteFileW(entry.path().c_str())) ++removed;
    }
    return removed;
}

}  // namespace vx::platform
