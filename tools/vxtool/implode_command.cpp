// vxtool implode: one file into one PKWARE DCL implode stream, written as it is made: memory beyond
// the input stays bounded whatever its size.
#include <cstdio>
#include <optional>

#include "archive/byte_source.h"
#include "codec/implode.h"
#include "command_table.h"
#include "host/atomic_file.h"
#include "host/utf8_path.h"

namespace vx::tool {

namespace {

// The word must match exactly: "4096" is taken, while "04096" or "4096 " ends in the usage error,
// since nothing is parsed as a number.
codec::DictionarySize parse_dictionary(const std::string& word) {
    if (word == "1024") return codec::DictionarySize::size_1024;
    if (word == "2048") return codec::DictionarySize::size_2048;
    if (word == "4096") return codec::DictionarySize::size_4096;
    throw UsageError("--dictionary takes 1024, 2048 or 4096, not '" + word + "'");
}

}  // namespace

int implode_command(std::span<const std::string> arguments) {
    codec::ImplodeOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--coded-literals") {
            options.literals = codec::LiteralMode::coded;
        } else if (word == "--dictionary") {
            if (i + 1 == arguments.size()) throw UsageError("--dictionary needs a size");
            options.dictionary = parse_dictionary(arguments[++i]);
        } else if (word.starts_with("--")) {
            throw UsageError("unknown option " + word);
        } else {
            files.push_back(word);
        }
    }
    if (files.size() != 2) throw UsageError("needs IN and OUT");

    const std::vector<std::uint8_t> input = archive::read_whole_file(platform::path_from_utf8(files[0]));
    // Without a commit the temporary file goes and whatever was at OUT stays as it was.
    struct Output {
        platform::AtomicFileWriter writer;
        std::size_t size = 0;
    } output{platform::AtomicFileWriter(platform::path_from_utf8(files[1]))};
    codec::implode(input, options, [](const std::uint8_t* data, std::size_t count, void* context) {
        auto& out = *static_cast<Output*>(context);
        out.writer.write({data, count});
        out.size += count;
    }, &output);
    output.writer.commit();
    std::printf("%s: %zu bytes imploded to %zu (%s literals, %u-byte dictionary)\n", files[0].c_str(), input.size(),
                output.size, options.literals == codec::LiteralMode::coded ? "coded" : "plain",
                static_cast<unsigned>(options.dictionary));
    return 0;
}

}  // namespace vx::tool
