#include "desktop/reader_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "host/audio/replay_settings.h"
#include "host/audio/setup_dialogue.h"

namespace vx::platform {

namespace {

bool is_choice_key(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'L') || (c >= 'a' && c <= 'l');
}

std::size_t index_of_choice_key(std::uint8_t key) {
    if (key >= '0' && key <= '9') return static_cast<std::size_t>(key - '0');
    return static_cast<std::size_t>(std::toupper(key) - 'A' + 10);
}

std::uint8_t choice_key_of(std::size_t index) {
    return static_cast<std::uint8_t>(index < 10 ? '0' + index : 'A' + (index - 10));
}

std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

// "2" is a scale of the 640x480 screen; "1000x700" a size, at least the smallest window.
Size window_size_of(const std::string& window) {
    Size size;
    if (const auto scale = whole_number(window)) {
        // Beyond any desktop (and kept clear of overflow): the desktop's check refuses it.
        const int bounded = std::min(*scale, 64);
        size = {640 * bounded, 480 * bounded};
    } else if (const std::size_t x = window.find('x'); x != std::string::npos) {
        const auto width = whole_number(window.substr(0, x));
        const auto height = whole_number(window.substr(x + 1));
        if (!width || !height) throw UsageError("--window takes a scale (1, 2, ...) or a size (WIDTHxHEIGHT): " + window);
        size = {*width, *height};
    } else {
        throw UsageError("--window takes a scale (1, 2, ...) or a size (WIDTHxHEIGHT): " + window);
    }
    if (size.width < smallest_window_size.width || size.height < smallest_window_size.height) {
        throw UsageError("--window " + window + ": the window is at least " + std::to_string(smallest_window_size.width) +
                         "x" + std::to_string(smallest_window_size.height));
    }
    return size;
}

// The size in a window choice's label ("Window, 1280x960"), none for another choice.
std::optional<Size> size_in_label(const std::string& label) {
    constexpr std::string_view prefix = "Window, ";
    if (label.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string size = label.substr(prefix.size());
    const std::size_t x = size.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = whole_number(size.substr(0, x));
    const auto height = whole_number(size.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return Size{*width, *height};
}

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
            options.window_size = window_size_of(*options.window);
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
            // The replay rates and styles are the same everywhere: a key the set-up does not offer is
            // refused here; the outputs depend on the machine (check_sound_keys).
            const std::size_t rate = options.sound_keys.size() > 1 ? static_cast<std::size_t>(options.sound_keys[1] - '0') : 1;
            const std::size_t style = options.sound_keys.size() > 2 ? static_cast<std::size_t>(options.sound_keys[2] - '0') : 1;
            if (rate < 1 || rate > audio::replay_rates_hz.size()) {
                throw UsageError("--sound " + keys + ": the replay rate is 1-" + std::to_string(audio::replay_rates_hz.size()));
            }
            if (style < 1 || style > audio::replay_styles.size()) {
                throw UsageError("--sound " + keys + ": the replay style is 1-" + std::to_string(audio::replay_styles.size()));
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
    if (options.window_size) {
        // The window is sized as asked; the set-up's answer is the largest listed window not larger
        // than that, or the first window choice.
        std::optional<std::size_t> first;
        std::optional<std::size_t> nearest;
        for (std::size_t i = 0; i < listed; ++i) {
            const auto size = size_in_label(choices[i]);
            if (!size) continue;
            if (!first) first = i;
            if (size->width > options.window_size->width || size->height > options.window_size->height) continue;
            const auto area = [](Size s) { return static_cast<long>(s.width) * s.height; };
            if (!nearest || area(*size) > area(*size_in_label(choices[*nearest]))) nearest = i;
        }
        if (!nearest) nearest = first;
        if (!nearest) throw UsageError("--window " + *options.window + ": no window here; the choices: " + list_of(choices));
        return choice_key_of(*nearest);
    }
    return std::nullopt;
}

void check_sound_keys(const ReaderOptions& options, const std::vector<std::string>& output_names) {
    if (options.sound_keys.empty()) return;
    const std::size_t outputs = std::min(output_names.size(), audio::max_listed_outputs);
    const std::size_t output = static_cast<std::size_t>(options.sound_keys[0] - '0');
    if (output > outputs) {
        std::string listed = "0 no sound";
        for (std::size_t i = 0; i < outputs; ++i) listed += "; " + std::to_string(i + 1) + " " + output_names[i];
        throw UsageError("--sound " + std::to_string(output) + ": no such sound output here; the outputs: " + listed);
    }
}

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
  --window SCALE|WxH    a window of that scale of 640x480 (1, 2) or that size (1000x700), at least
                        320x240 and no larger than the desktop holds; the display set-up is
                        answered with the largest window size it lists that is not larger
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
  Enter                            click where the pointer is (in the music menu: choose the line)
  Alt+Enter                        fullscreen on or off
  Alt+S                            fit or whole-number scaling
  F12, Ctrl+F5                     save what the screen shows as a PNG in
                                   $XDG_PICTURES_DIR/vortamellix44/ (the title names it)
  Ctrl+C                           in an article: the page to the clipboard, as UTF-8 text
  Ctrl+Shift+C                     in an article: the whole article to the clipboard
Closing the window quits, as the DOS button does.

Last answers: $XDG_CONFIG_HOME/vortamellix44/settings (~/.config/vortamellix44/settings when
XDG_CONFIG_HOME is not set); a broken file is reported and left alone.

Exit codes: 0 the user quit, 1 no VGA (no display), 2 a wrong command line, 3 a fatal error.
)";
}

}  // namespace vx::platform
