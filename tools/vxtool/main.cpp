// vxtool: builds and takes apart issue files, and runs the codec on single files.
//   vxtool --help | vxtool COMMAND [ARGUMENTS] | vxtool COMMAND --help
// Exit codes: 0 done, 1 the work failed (a message on standard error), 2 wrong arguments.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "data/printable_text.h"
#include "host/command_line.h"

namespace {

using vx::tool::Command;

void print_usage(std::FILE* to) {
    std::fprintf(to, "usage: vxtool COMMAND [ARGUMENTS]   (vxtool COMMAND --help for one command)\n"
                     "       vxtool --help | --version\n\ncommands:\n");
    for (const Command& command : vx::tool::commands()) {
        std::fprintf(to, "  %-9s %s\n  %-9s   %s\n", command.name, command.arguments, "", command.summary);
    }
}

void print_command_usage(std::FILE* to, const Command& command) {
    std::fprintf(to, "usage: vxtool %s %s\n  %s\n", command.name, command.arguments, command.summary);
}

const Command* find_command(std::string_view name) {
    for (const Command& command : vx::tool::commands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = vx::platform::command_line_arguments(argc, argv);
    if (words.empty()) {
        print_usage(stderr);
        return 2;
    }
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        print_usage(stdout);
        return 0;
    }
    if (words[0] == "--version") {
        std::printf("vxtool (VORTAMELLIX #44) %s\n", VX_VERSION);
        return 0;
    }
    const Command* command = find_command(words[0]);
    if (command == nullptr) {
        std::fprintf(stderr, "vxtool: unknown command '%s'\n", vx::data::printable(words[0]).c_str());
        print_usage(stderr);
        return 2;
    }
    const std::span<const std::string> arguments = std::span(words).subspan(1);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        print_command_usage(stdout, *command);
        return 0;
    }
    try {
        return command->run(arguments);
    } catch (const vx::tool::UsageError& error) {
        std::fprintf(stderr, "vxtool %s: %s\n", command->name, vx::data::printable(error.what()).c_str());
        print_command_usage(stderr, *command);
        return 2;
    } catch (const std::exception& error) {
        // Messages quote names and lines from the files: their control bytes are shown escaped.
        std::fprintf(stderr, "vxtool %s: %s\n", command->name, vx::data::printable(error.what()).c_str());
        return 1;
    }
}
