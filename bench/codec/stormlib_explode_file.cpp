// The anchor of the whole-process explode benchmark: StormLib's explode as a tiny program that does
// what `vxtool explode` does with a file: reads the stream whole, writes the output as it comes and
// syncs the file at the end.
//
// Usage: stormlib_explode_file IN OUT
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                                void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                                void* param);

namespace {

struct Files {
    std::vector<char> input;
    std::size_t read_pos = 0;
    std::FILE* output = nullptr;
    bool write_failed = false;
};

unsigned int read_input(char* buf, unsigned int* size, void* param) {
    auto& f = *static_cast<Files*>(param);
    std::size_t count = f.input.size() - f.read_pos;
    if (count > *size) count = *size;
    std::copy_n(f.input.data() + f.read_pos, count, buf);
    f.read_pos += count;
    return static_cast<unsigned int>(count);
}

void write_output(char* buf, unsigned int* size, void* param) {
    auto& f = *static_cast<Files*>(param);
    if (std::fwrite(buf, 1, *size, f.output) != *size) f.write_failed = true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stormlib_explode_file IN OUT\n");
        return 2;
    }
    Files files;
    std::ifstream in(argv[1], std::ios::binary);
    files.input.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    files.output = std::fopen(argv[2], "wb");
    if (!in || !files.output) {
        std::fprintf(stderr, "stormlib_explode_file: cannot open the files\n");
        return 1;
    }
    std::vector<char> work(64 * 1024);
    const unsigned int error = explode(read_input, write_output, work.data(), &files);
    if (std::fflush(files.output) != 0 || fsync(fileno(files.output)) != 0) files.write_failed = true;
    std::fclose(files.output);
    if (error != 0 || files.write_failed) {
        std::fprintf(stderr, "stormlib_explode_file: explode failed (%u)\n", error);
        return 1;
    }
    return 0;
}
