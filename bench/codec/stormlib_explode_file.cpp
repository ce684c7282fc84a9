// The anchor of the whole-process explode benchmark: StormLib's explode as a small program that does
// with a file what `vxtool explode` does, the plain way: reads the stream whole with one read, gathers
// the output into 256 KiB pieces, writes each with one call and syncs the file at the end.
//
// Usage: stormlib_explode_file IN OUT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                                void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                                void* param);

namespace {

constexpr std::size_t output_piece_size = 256 * 1024;

struct Files {
    std::vector<char> input;
    std::size_t read_pos = 0;
    int output = -1;
    std::vector<char> piece;
    bool write_failed = false;

    void flush() {
        std::size_t done = 0;
        while (done < piece.size()) {
            const ssize_t n = ::write(output, piece.data() + done, piece.size() - done);
            if (n <= 0) {
                write_failed = true;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        piece.clear();
    }
};

unsigned int read_input(char* buf, unsigned int* size, void* param) {
    auto& f = *static_cast<Files*>(param);
    std::size_t count = f.input.size() - f.read_pos;
    if (count > *size) count = *size;
    std::memcpy(buf, f.input.data() + f.read_pos, count);
    f.read_pos += count;
    return static_cast<unsigned int>(count);
}

void write_output(char* buf, unsigned int* size, void* param) {
    auto& f = *static_cast<Files*>(param);
    if (f.piece.size() + *size > output_piece_size) f.flush();
    f.piece.insert(f.piece.end(), buf, buf + *size);
}

bool read_whole(const char* path, std::vector<char>& bytes) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stormlib_explode_file IN OUT\n");
        return 2;
    }
    Files files;
    files.piece.reserve(output_piece_size);
    if (!read_whole(argv[1], files.input)) {
        std::fprintf(stderr, "stormlib_explode_file: cannot read %s\n", argv[1]);
        return 1;
    }
    files.output = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (files.output < 0) {
        std::fprintf(stderr, "stormlib_explode_file: cannot open %s\n", argv[2]);
        return 1;
    }
    std::vector<char> work(64 * 1024);
    const unsigned int error = explode(read_input, write_output, work.data(), &files);
    files.flush();
    if (::fsync(files.output) != 0) files.write_failed = true;
    if (::close(files.output) != 0) files.write_failed = true;
    if (error != 0 || files.write_failed) {
        std::fprintf(stderr, "stormlib_explode_file: explode failed (%u)\n", error);
        return 1;
    }
    return 0;
}
