#include "command_table.h"

namespace vx::tool {

// One line per command: its name (the function is NAME_command), its arguments, what it does.
#define VXTOOL_COMMANDS(X)                                                                                  \
    X(implode, "[--coded-literals] [--dictionary 1024|2048|4096] IN OUT",                                   \
      "compress IN into one PKWARE DCL implode stream")                                                     \
    X(explode, "IN OUT", "decompress the stream at the start of IN; prints how many input bytes it used")   \
    X(pack, "SOURCE-FOLDER [-o OUT] [--search DIR]... [--reader PATH] [--transliterate] [--allow-outside] "  \
            "[--check] [--fit] [--dither]",                                                                 \
      "build RO#44.EXE from an issue's source folder (issue.txt) and the reader program, without its "      \
      "debugging sections; --check: every check, nothing written. Pictures may be PNG or JPEG: quantised to " \
      "256 colours (--dither: with dithering); --fit scales one of another size, keeping its shape")        \
    X(new, "FOLDER", "write the source folder of a new issue: a commented manifest, an article a page, "      \
      "placeholder pictures, credits, music-menu lines and three modules with their scores")                \
    X(preview,                                                                                                \
      "SOURCE-FOLDER|FILE [-o OUT.png] [--pages DIR] [--search DIR]... [--reader PATH] [--transliterate] "   \
      "[--fit] [--dither]",                                                                                 \
      "a contact sheet of the issue through the headless reader: every menu page, the first page of every " \
      "article, every picture, the credits and the music menu, labelled; --pages: every one of those "     \
      "screens also at full size, one PNG a screen in DIR, to proofread")                                   \
    X(list, "FILE", "one line per blob of an issue file: offset, sizes, header bytes, kind, title")         \
    X(extract, "FILE DIR [--force]",                                                                        \
      "write every blob of an issue file into DIR, articles also as UTF-8, pictures as PNG; a damaged "     \
      "blob is named and skipped, a file of the same name already in DIR is kept and named (exit code 1; " \
      "--force replaces it)")                                                                             \
    VXTOOL_EXPORT_COMMAND(X)

// The export (export/) renders the modules with libvorbis, which the Windows build does not carry:
// only a build that compiles export/ defines VX_WITH_EXPORT.
#ifdef VX_WITH_EXPORT
#define VXTOOL_EXPORT_COMMAND(X)                                                                            \
    X(export, "ISSUE|SOURCE-FOLDER [--html OUT/] [--epub OUT.epub] [--no-vorbis] [--search DIR]... [--reader PATH]", \
      "the issue as a static web site (menu, articles, pictures as PNG, modules as MOD and Ogg Vorbis, the " \
      "attachment, credits) and as an EPUB 3 book; a damaged blob is named and left out (exit code 1)")
#else
#define VXTOOL_EXPORT_COMMAND(X)
#endif

#define VXTOOL_DECLARE(name, arguments, summary) int name##_command(std::span<const std::string>);
VXTOOL_COMMANDS(VXTOOL_DECLARE)
#undef VXTOOL_DECLARE

namespace {

// #name makes the text the user types and name##_command the function: `list` gives "list" and
// list_command. Since `name` is used only with # and ##, a C++ keyword such as `new` works as a
// command name too.
#define VXTOOL_ENTRY(name, arguments, summary) Command{#name, arguments, summary, name##_command},
constexpr Command command_table[] = {VXTOOL_COMMANDS(VXTOOL_ENTRY)};
#undef VXTOOL_ENTRY

}  // namespace

// The span refers to a static array, so it stays valid for the whole run. Its order is that of the
// list.
std::span<const Command> commands() { return command_table; }

}  // namespace vx::tool
