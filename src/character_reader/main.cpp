// REVERORA.EXE, the character-mode reader: the issue of RO#44.EXE on a terminal, full screen with
// ncursesw, or as plain text for a screen reader or a pipe.
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "archive/issue_file.h"
#include "backends/character/character_backend.h"
#include "character_reader/issue_archive.h"
#include "character_reader/article_pages.h"
#include "character_reader/plain_output.h"
#include "character_reader/screen_reader.h"
#include "common/fatal_error.h"
#include "host/audio/openmpt_module_player.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "rules/menu_rows.h"
#include "rules/titles.h"

namespace {

constexpr const char* program_name = "REVERORA.EXE";
// The help text states these codes too and must change with them. An end by signal uses none of
// them: run() works that code out.
constexpr int exit_quit = 0;
constexpr int exit_usage = 2;
constexpr int exit_fatal = 3;

constexpr const char* help_text =
    "Usage: REVERORA.EXE [OPTION]... [FILE]\n"
    "Reads the VORTAMELLIX #44 issue in a terminal: the menu's six pages, the articles page by page,\n"
    "the pictures in colour where the terminal can show them. FILE is the issue file, RO#44.EXE in\n"
    "the current folder if none is given. Saved entries and the attached program are written into\n"
    "the current folder, under the names the reader gives them.\n"
    "\n"
    "  --plain          plain text, no screen control (also when standard output is no terminal)\n"
    "  --list           with --plain: the menu, each entry with its number (the default)\n"
    "  --article N      with --plain: the article of entry N, as its text is stored\n"
    "  --music          play music module 1 through the sound output (off by default)\n"
    "  --help           this help\n"
    "  --version        the version\n"
    "\n"
    "Keys: arrows move the highlight, Left/Right or PgUp/PgDn turn pages, 1-6 go to a menu page,\n"
    "Enter opens, Esc or q goes back (and quits on the menu), / finds a word in the titles and the\n"
    "articles, n goes to the next place, s saves the entry as VX44TEXT.nnn or VX44Gnnn.PCX.\n"
    "\n"
    "Exit status: 0 when the user quits, 2 for a wrong command line, 3 when the issue cannot be read\n"
    "or the terminal cannot show the full screen (then --plain serves), 130 and 143 after SIGINT and\n"
    "SIGTERM.\n";

struct Options {
    bool plain = false;
    bool list = false;
    // Optional because 0 is a valid entry number and cannot stand for "not given".
    std::optional<std::size_t> article;
    bool music = false;
    std::string issue_file = "RO#44.EXE";
};

// Not derived from std::exception, so main can tell a wrong command line from other failures and
// return exit_usage.
struct UsageError {
    std::string message;
};

std::size_t entry_number_argument(const std::string& text) {
    // std::stoul alone would accept leading blanks, a sign or trailing text, so only digits pass.
    // The limit of three characters also keeps it from overflowing; "007" is accepted as 7.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError{"--article takes an entry number 0 to 215, not \"" + text + "\""};
    }
    const std::size_t number = std::stoul(text);
    // The menu has 216 entries, numbered from 0.
    if (number > 215) throw UsageError{"--article takes an entry number 0 to 215, not " + text};
    return number;
}

// Returns nothing when --help or --version has already printed its answer. Arguments are taken
// from left to right, so a wrong option before --help is still an error, and a repeated --article
// keeps the last number.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    bool have_file = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(help_text, stdout);
            return std::nullopt;
        }
        if (arg == "--version") {
            std::printf("%s (VORTAMELLIX #44 character reader) %s\n", program_name, VX_VERSION);
            return std::nullopt;
        }
        if (arg == "--plain") options.plain = true;
        else if (arg == "--list") options.list = true;
        else if (arg == "--music") options.music = true;
        else if (arg == "--article") {
            // Tested before ++i, which would otherwise step onto the null pointer that ends argv.
            if (i + 1 == argc) throw UsageError{"--article needs an entry number"};
            options.article = entry_number_argument(argv[++i]);
        } else if (arg.starts_with("--article=")) {
            // 10 is the length of "--article=". With nothing after it the text is empty and
            // entry_number_argument refuses it.
            options.article = entry_number_argument(arg.substr(10));
        } else if (arg.starts_with("-") && arg != "-") {
            throw UsageError{"unknown option " + arg};
        } else if (have_file) {
            throw UsageError{"one issue file only"};
        } else {
            options.issue_file = arg;
            have_file = true;
        }
    }
    // Checked after the loop, so the options may stand in any order.
    if (options.list && options.article) throw UsageError{"--list or --article, not both"};
    // Without --plain these two are still accepted when standard output is not a terminal, because
    // run() writes plain text there anyway.
    if ((options.list || options.article) && !options.plain && isatty(STDOUT_FILENO) == 1) {
        throw UsageError{"--list and --article go with --plain"};
    }
    return options;
}

// The terminal library draws UTF-8 only under a UTF-8 locale; a C or POSIX one is taken as C.UTF-8.
void use_utf8_locale() {
    // The environment's locale must be set first, since nl_langinfo reports on the current one.
    // Only LC_CTYPE is replaced, so the other categories stay as the user chose them; if C.UTF-8
    // does not exist, setlocale changes nothing.
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Writes the module into the current folder and then loads it from there by name, so the write
// must come first. A module that fails to load ends the program through FatalError, whereas run()
// catches AudioOutputUnavailable and goes on without music.
void start_music(vx::platform::Platform& pc, vx::character_reader::IssueArchive& archive,
                 const vx::data::IssueTables& tables) {
    using namespace vx;
    const char* module = "RO#44_1.MOD";
    archive.write_file(static_cast<std::uint32_t>(tables.blob_table[data::blob_module_1]), module);
    // The cast gives null for any other player, such as the NullModulePlayer of a backend made
    // without music, and the setup is then skipped.
    if (auto* player = dynamic_cast<platform::audio::OpenmptModulePlayer*>(&pc.module_player())) {
        player->configure(0, {});
    }
    pc.player_prepare();
    if (!pc.player_load(module)) throw FatalError(std::string(module) + ": cannot be loaded");
    pc.player_volume(64);
    pc.player_start();
}

int run(const Options& options) {
    using namespace vx;
    const data::IssueTables tables = archive::read_issue_tables(options.issue_file);
    platform::install_quit_signal_handlers();
    character_reader::CharacterBackend backend(options.music && !options.plain);
    platform::Platform pc(backend, nullptr);
    character_reader::IssueArchive archive(pc, tables, options.issue_file);
    if (options.plain || isatty(STDOUT_FILENO) != 1) {
        if (options.article && tables.menu_table[*options.article].kind != data::kind_article) {
            // A wrong number on the command line, not a damaged issue.
            const std::string_view kind = rules::kind_name(tables.menu_table[*options.article].kind);
            throw UsageError{"entry " + std::to_string(*options.article) + " is " +
                             (kind.empty() ? std::string("a heading or a blank row") : "the " + std::string(kind) + " '" +
                              character_reader::plain_text(rules::trimmed_title(tables.menu_table[*options.article])) + "'") +
                             ", not an article; --plain --list shows the articles' numbers"};
        }
        if (options.article) character_reader::write_article(std::cout, tables, archive, *options.article);
        else character_reader::write_menu(std::cout, tables);
        errno = 0;
        std::cout.flush();
        if (!std::cout) {
            // A full disk, a file-size limit, a closed pipe: the text did not all arrive.
            const int error = errno;
            std::fprintf(stderr, "%s: standard output: cannot write%s%s\n", program_name, error != 0 ? ": " : "",
                         error != 0 ? std::strerror(error) : "");
            return exit_fatal;
        }
        return exit_quit;
    }
    if (options.music) {
        try {
            start_music(pc, archive, tables);
        } catch (const platform::audio::AudioOutputUnavailable& error) {
            std::fprintf(stderr, "%s: no music: %s\n", program_name, error.what());
        }
    }
    const character_reader::ScreenReaderEnd end =
        character_reader::run_screen_reader(tables, archive, pc, [&backend] { return backend.start_failure(); });
    if (options.music) {
        pc.player_stop();
        pc.player_release();
    }
    // Ended by SIGINT or SIGTERM: the terminal is given back all the same, and the exit code is the one
    // a shell reports for the signal, as the reader's.
    if (platform::quit_signal_received()) return 128 + platform::quit_signal_number();
    // As the window reader at the end of piped input: the terminal is given back, and one line says why.
    if (end == character_reader::ScreenReaderEnd::input_ended) {
        std::fprintf(stderr, "%s: standard input ended; the reader waits for keys, so it stops here\n", program_name);
    }
    return exit_quit;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first so that the character set is settled before run() can start the terminal
    // library.
    use_utf8_locale();
    try {
        const std::optional<Options> options = parse(argc, argv);
        if (!options) return exit_quit;
        return run(*options);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program_name, error.message.c_str(), program_name);
        return exit_usage;
    } catch (const std::exception& error) {
        // The terminal is already given back: this line is the last thing on it.
        std::fprintf(stderr, "%s: %s\n", program_name, error.what());
        return exit_fatal;
    }
}
