#include "platform/desktop/reader_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vx::platform {

namespace {

// Lower case is accepted here; the parser stores the key in upper case.
bool is_choice_key(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'L') || (c >= 'a' && c <= 'l');
}

// Expects a key that is_choice_key has accepted, as nothing is checked here: '7' gives 7, 'A'
// gives 10 and 'L' gives 21, the last index.
std::size_t index_of_choice_key(std::uint8_t key) {
    if (key >= '0' && key <= '9') return static_cast<std::size_t>(key - '0');
    return static_cast<std::size_t>(std::toupper(key) - 'A' + 10);
}

// The inverse of index_of_choice_key, for indexes below 22: 9 gives '9', 10 gives 'A', 21 gives
// 'L'. Callers bound the index first.
std::uint8_t choice_key_of(std::size_t index) {
    return static_cast<std::uint8_t>(index < 10 ? '0' + index : 'A' + (index - 10));
}

// A positive decimal number that fills the whole text, or none. Empty text, a leading space or
// plus sign, trailing characters, zero, negatives and values too large for int all give none.
std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check is what refuses "12px": from_chars itself succeeds there, having read 12.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

// "2" is a scale of the 640x480 screen; "1000x700" a size.
std::string window_size_of(const std::string& window) {
    if (const auto scale = whole_number(window)) return std::to_string(640 * *scale) + "x" + std::to_string(480 * *scale);
    const std::size_t x = window.find('x');
    if (x != std::string::npos && whole_number(window.substr(0, x)) && whole_number(window.substr(x + 1))) return window;
    throw UsageError("--window takes a scale (1, 2, ...) or a size (WIDTHxHEIGHT): " + window);
}

// Builds the list shown in error messages, such as "0 Fullscreen; 1 Window, 640x480". Choices past
// the 22nd have no key and are left out.
std::string list_of(const std::vector<std::string>& choices) {
    std::string out;
    for (std::size_t i = 0; i < choices.size() && i < 22; ++i) {
        out += std::string(out.empty() ? "" : "; ") + static_cast<char>(choice_key_of(i)) + " " + choices[i];
    }
    return out;
}

}  // namespace

ReaderOptions parse_reader_options(const std::vector<std::string>& args) {
    ReaderOptions options;
    int display_options = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto value = [&]() -> std::string {
            if (inline_value) return *inline_value;
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
            return args[++i];
        };
        auto no_value = [&] {
            if (inline_value) throw UsageError(name + " takes no value");
        };
        if (name == "--help" || name == "-h") {
            no_value();
            options.help = true;
        } else if (name == "--version") {
            no_value();
            options.version = true;
        } else if (name == "--music" || name == "--no-music") {
            no_value();
            const bool wanted = name == "--music";
            if (options.music && *options.music != wanted) throw UsageError("--music and --no-music exclude each other");
            options.music = wanted;
        } else if (name == "--display") {
            const std::string key = value();
            if (key.size() != 1 || !is_choice_key(key[0])) {
                throw UsageError("--display takes the key of a display choice, 0-9 or A-L: " + key);
            }
            options.display_key = static_cast<std::uint8_t>(std::toupper(key[0]));
            ++display_options;
        } else if (name == "--fullscreen") {
            no_value();
            options.fullscreen = true;
            ++display_options;
        } else if (name == "--window") {
            options.window = value();
            (void)window_size_of(*options.window);
            ++display_options;
        } else if (name == "--scaling") {
            const std::string mode = value();
            if (mode == "fit") options.scaling = PictureScaling::fit;
            else if (mode == "whole") options.scaling = PictureScaling::whole_number;
            else throw UsageError("--scaling is fit or whole: " + mode);
        } else if (name == "--sound") {
            const std::string keys = value();
            options.sound_keys.clear();
            for (std::size_t at = 0; at <= keys.size();) {
                const std::size_t comma = std::min(keys.find(',', at), keys.size());
                const std::string part = keys.substr(at, comma - at);
                if (part.size() != 1 || part[0] < '0' || part[0] > '9' || options.sound_keys.size() == 3) {
                    throw UsageError("--sound takes up to three digits, OUTPUT[,RATE[,STYLE]], as the set-up's keys: " + keys);
                }
                options.sound_keys.push_back(static_cast<std::uint8_t>(part[0]));
                at = comma + 1;
            }
        } else {
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }
    if (display_options > 1) throw UsageError("--display, --fullscreen and --window exclude each other");
    return options;
}

std::optional<std::uint8_t> display_key_for(const ReaderOptions& options, const std::vector<std::string>& choices) {
    const std::size_t listed = std::min<std::size_t>(choices.size(), 22);
    if (options.display_key) {
        if (index_of_choice_key(*options.display_key) >= listed) {
            throw UsageError(std::string("--display ") + static_cast<char>(*options.display_key) +
                             ": no such choice; the choices: " + list_of(choices));
        }
        return options.display_key;
    }
    auto find = [&](auto fits, const std::string& wanted) -> std::uint8_t {
        for (std::size_t i = 0; i < listed; ++i) {
            if (fits(choices[i])) return choice_key_of(i);
        }
        throw UsageError(wanted + ": no such display choice here; the choices: " + list_of(choices));
    };
    if (options.fullscreen) {
        return find([](const std::string& c) { return c.rfind("Fullscreen", 0) == 0; }, "--fullscreen");
    }
    if (options.window) {
        const std::string size = window_size_of(*options.window);
        return find(
            [&](const std::string& c) {
                return c.rfind("Window", 0) == 0 && c.size() >= size.size() && c.compare(c.size() - size.size(), size.size(), size) == 0 &&
                       !std::isdigit(static_cast<unsigned char>(c[c.size() - size.size() - 1]));
            },
            "--window " + *options.window);
    }
    return std::nullopt;
}

// The pointer is to a string literal and stays valid for the whole run. The text repeats rules
// that the parser enforces, such as the key range and the option names, so change both together.
const char* reader_usage() {
    return R"(Usage: RO#44.EXE [OPTION]...

The reader of VORTAMELLIX #44. Run it in the folder that holds RO#44.EXE: it writes its three music
modules there, and saved entries and the attached program. It asks at every start whether music is
wanted, how the sound is set up and which display to use; the options answer those questions in
advance, and Enter at a question takes last time's answer (the window's title shows it).

Options:
  --music, --no-music   answer the music question (Akarsz zenét?) with yes or no
  --sound OUTPUT[,RATE[,STYLE]]
                        answer the module player's set-up: the keys of the sound output (0 for no
                        sound), the replay rate and the replay style, as the set-up lists them
  --display KEY         answer the display set-up with the key of a choice (0-9, A-L)
  --window SCALE|WxH    the same, by the window's scale (1, 2) or size (1280x960)
  --fullscreen          the same: the fullscreen choice
  --scaling fit|whole   the picture fills the window (fit, the default) or is shown at the largest
                        whole-number scale with black bars (whole); Alt+S switches while it runs;
                        the window opens with the scaling it had when it last closed
  --help                this text, then exit
  --version             the version, then exit

Keys on the graphics screens (each clicks what the mouse would click):
  PgDn, Right, Space, wheel down   next page (the right arrow)
  PgUp, Left, wheel up             previous page (the left arrow)
  Esc, Backspace                   back (the up arrow); also closes a picture or the credits
  M                                the music menu (the headphones); M again leaves it
  S                                save mode (the disk); S again leaves it
  C                                the credits
  Ctrl+Q                           quit (the DOS button)
  Down, Up                         the pointer to the next or previous entry of the menu page
                                   (headings and blank rows are passed over)
  Tab                              the pointer to the other column's nearest entry
  Enter                            click where the pointer is
  Alt+Enter                        fullscreen on or off
  Alt+S                            fit or whole-number scaling
Closing the window quits, as the DOS button does.

Last answers: $XDG_CONFIG_HOME/vortamellix44/settings (~/.config/vortamellix44/settings when
XDG_CONFIG_HOME is not set); a broken file is reported and left alone.

Exit codes: 0 the user quit, 1 no VGA (no display), 2 a wrong command line, 3 a fatal error.
)";
}

}  // namespace vx::platform
