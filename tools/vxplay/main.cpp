// vxplay: the reader on the headless platform, driven by a script, for tests and for anyone checking
// what a user would see.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "archive/issue_file.h"
#include "backends/headless/headless_backend.h"
#include "common/exit_codes.h"
#include "common/fatal_error.h"
#include "common/fatal_report.h"
#include "host/command_line.h"
#include "host/trace_file.h"
#include "host/utf8_path.h"
#include "options.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "shell/reader.h"

namespace {

constexpr std::string_view program_name = "vxplay";
constexpr int exit_usage = 2;
constexpr int exit_fatal = vx::exit_code::fatal_error;  // the reader's own
// These two codes tell a test that the script stopped the run, as opposed to the reader returning
// a code of its own.
constexpr int exit_script_ended = 124;
constexpr int exit_script_stuck = 125;

// Reads until the stream ends, so on standard input it waits for the input to be closed. An empty
// stream gives an empty string.
std::string read_all(std::istream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vx;
    vxplay::Options options;
    try {
        options = vxplay::parse_options(platform::command_line_arguments(argc, argv));
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "vxplay: %s\n\n%s", error.what(), vxplay::usage());
        return exit_usage;
    }
    if (options.version) {
        std::printf("vxplay (VORTAMELLIX #44) %s\n", VX_VERSION);
        return 0;
    }
    if (options.help) {
        std::fputs(vxplay::usage(), stdout);
        return 0;
    }

    platform::Script script;
    try {
        std::string text;
        if (options.script_file) {
            std::ifstream file(platform::path_from_utf8(*options.script_file), std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "vxplay: %s: cannot open the script\n", options.script_file->c_str());
                return exit_usage;
            }
            text = read_all(file);
        } else {
            text = read_all(std::cin);
        }
        script = platform::Script::parse(text, options.script_file.value_or("standard input"));
    } catch (const platform::ScriptError& error) {
        std::fprintf(stderr, "vxplay: %s\n", error.what());
        return exit_usage;
    }

    // The issue's tables come from the current folder's issue file, before anything is shown.
    data::IssueTables tables;
    try {
        tables = archive::read_issue_tables(archive::issue_file_name);
    } catch (const FatalError& error) {
        report_fatal_error(program_name, error.what());
        return exit_fatal;
    }

    try {
        std::unique_ptr<platform::TraceFile> trace;
        if (options.trace_file) trace = std::make_unique<platform::TraceFile>(platform::path_from_utf8(*options.trace_file));
        platform::install_quit_signal_handlers();
        platform::HeadlessBackend backend(std::move(script));
        if (options.audio_file) backend.write_audio_to(platform::path_from_utf8(*options.audio_file));
        platform::Platform pc(backend, trace.get());
        try {
            return run_reader(pc, tables, program_name);
        } catch (const platform::ScriptEnded& ended) {
            pc.trace_event("script ended");
            std::fprintf(stderr, "vxplay: %s\n", ended.what());
            return exit_script_ended;
        } catch (const platform::ScriptStuck& stuck) {
            pc.trace_event("script stuck");
            std::fprintf(stderr, "vxplay: %s\n", stuck.what());
            return exit_script_stuck;
        }
    } catch (const std::exception& error) {
        report_fatal_error(program_name, error.what());
        return exit_fatal;
    }
}
