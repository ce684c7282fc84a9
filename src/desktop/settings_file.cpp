#include "desktop/settings_file.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vx::platform {

namespace {

std::string trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::optional<std::size_t> choice_index_of(std::uint8_t key) {
    if (key >= '0' && key <= '9') return static_cast<std::size_t>(key - '0');
    if (key >= 'A' && key <= 'L') return static_cast<std::size_t>(key - 'A' + 10);
    if (key >= 'a' && key <= 'l') return static_cast<std::size_t>(key - 'a' + 10);
    return std::nullopt;
}

// A value or name read from the file as an error message shows it: control bytes and bytes outside
// ASCII escaped (nothing of the file reaches the terminal as a command), and cut after 40 characters.
std::string shown(std::string_view text) {
    constexpr std::size_t most = 40;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < most; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    if (text.size() > most) out += "... (" + std::to_string(text.size()) + " characters)";
    return "'" + out + "'";
}

// What a settings line says: its name and value, or nothing for a blank or comment line.
struct SettingsLine {
    std::string name, value;
};

std::optional<SettingsLine> settings_line(std::string line) {
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::string content = trimmed(line);
    if (content.empty()) return std::nullopt;
    const std::size_t eq = content.find('=');
    if (eq == std::string::npos) return SettingsLine{content, {}};
    return SettingsLine{trimmed(std::string_view(content).substr(0, eq)), trimmed(std::string_view(content).substr(eq + 1))};
}

constexpr std::array<std::string_view, 7> known_names = {"music",   "sound-output", "replay-rate", "replay-style",
                                                         "display", "window",       "scaling"};

bool is_known_name(std::string_view name) {
    return std::find(known_names.begin(), known_names.end(), name) != known_names.end();
}

std::optional<Size> size_of(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int width = 0, height = 0;
    const auto w = std::from_chars(text.data(), text.data() + x, width);
    const auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
    if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != text.data() + text.size() ||
        width < smallest_window_size.width || height < smallest_window_size.height || width > 100000 || height > 100000) {
        return std::nullopt;
    }
    return Size{width, height};
}

// The "name = value" lines of `settings`, by name; none for a value that is not set.
std::optional<std::string> value_line(const Settings& settings, std::string_view name) {
    auto line = [&](const std::string& value) { return std::string(name) + " = " + value; };
    if (name == "music" && settings.music) return line(*settings.music ? "yes" : "no");
    if (name == "sound-output" && settings.sound_output) return line(std::string(1, static_cast<char>(*settings.sound_output)));
    if (name == "replay-rate" && settings.replay_rate) return line(std::string(1, static_cast<char>(*settings.replay_rate)));
    if (name == "replay-style" && settings.replay_style) return line(std::string(1, static_cast<char>(*settings.replay_style)));
    if (name == "display" && settings.display) return line(*settings.display);
    if (name == "window" && settings.window) {
        return line(std::to_string(settings.window->width) + "x" + std::to_string(settings.window->height));
    }
    if (name == "scaling" && settings.scaling) return line(*settings.scaling == PictureScaling::fit ? "fit" : "whole");
    return std::nullopt;
}

// The file a settings path names: the path itself, or the file its symbolic links lead to, so that a
// rewrite replaces that file and keeps the link (as dotfile managers expect).
std::filesystem::path file_behind_links(std::filesystem::path path) {
    std::error_code error;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, error); ++hops) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

constexpr const char* header =
    "# VORTAMELLIX #44: the answers given at the last start; Enter at a question takes them.\n"
    "# One \"name = value\" a line, '#' starts a comment; leave a line out and its question has no\n"
    "# remembered answer.\n"
    "#   music          yes or no\n"
    "#   sound-output   the key of the sound output in the module player's set-up (0: no sound)\n"
    "#   replay-rate    the key of the replay rate\n"
    "#   replay-style   the key of the replay style\n"
    "#   display        the display choice by its name, as the display set-up lists it\n"
    "#   window         the window size asked for with --window (WIDTHxHEIGHT), with that display\n"
    "#   scaling        fit (the picture fills the window) or whole (whole-number scales only)\n";

}  // namespace

std::optional<std::filesystem::path> settings_path(const char* xdg_config_home, const char* home) {
    std::filesystem::path base;
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/') base = xdg_config_home;
    else if (home != nullptr && home[0] != '\0') base = std::filesystem::path(home) / ".config";
    else return std::nullopt;
    return base / "vortamellix44" / "settings";
}

Settings parse_settings(std::string_view text, const std::string& source, std::vector<std::string>* warnings) {
    Settings settings;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        auto fail = [&](const std::string& why) { return SettingsError(where + why); };
        const auto parsed = settings_line(line);
        if (!parsed) continue;
        const std::string& name = parsed->name;
        const std::string& value = parsed->value;
        if (line.find('=') == std::string::npos) throw fail("not a \"name = value\" line: " + shown(name));
        if (!is_known_name(name)) {
            // A line of a later version or of the user's own: kept as it is, and said.
            if (warnings != nullptr) warnings->push_back(where + "unknown name " + shown(name) + ", the line is left alone");
            continue;
        }
        auto digit = [&](std::optional<std::uint8_t>& into) {
            if (value.size() != 1 || !std::isdigit(static_cast<unsigned char>(value[0]))) {
                throw fail(name + " takes one digit: " + shown(value));
            }
            into = static_cast<std::uint8_t>(value[0]);
        };
        if (name == "music") {
            if (value == "yes") settings.music = true;
            else if (value == "no") settings.music = false;
            else throw fail("music is yes or no: " + shown(value));
        } else if (name == "sound-output") {
            digit(settings.sound_output);
        } else if (name == "replay-rate") {
            digit(settings.replay_rate);
        } else if (name == "replay-style") {
            digit(settings.replay_style);
        } else if (name == "display") {
            if (value.empty()) throw fail("display needs the name of a display choice");
            if (value.size() > 100) throw fail("display names no display choice: " + shown(value));
            settings.display = value;
        } else if (name == "window") {
            settings.window = size_of(value);
            if (!settings.window) throw fail("window is a size, WIDTHxHEIGHT, at least 320x240: " + shown(value));
        } else if (name == "scaling") {
            if (value == "fit") settings.scaling = PictureScaling::fit;
            else if (value == "whole") settings.scaling = PictureScaling::whole_number;
            else throw fail("scaling is fit or whole: " + shown(value));
        }
    }
    return settings;
}

std::string format_settings(const Settings& settings) {
    std::string out = header;
    if (settings.music) out += std::string("music = ") + (*settings.music ? "yes" : "no") + "\n";
    auto digit = [&](const char* name, const std::optional<std::uint8_t>& key) {
        if (key) out += std::string(name) + " = " + static_cast<char>(*key) + "\n";
    };
    digit("sound-output", settings.sound_output);
    digit("replay-rate", settings.replay_rate);
    digit("replay-style", settings.replay_style);
    if (settings.display) out += "display = " + *settings.display + "\n";
    if (const auto window = value_line(settings, "window")) out += *window + "\n";
    if (settings.scaling) out += std::string("scaling = ") + (*settings.scaling == PictureScaling::fit ? "fit" : "whole") + "\n";
    return out;
}

std::string updated_settings(std::string_view old_text, const Settings& settings) {
    if (old_text.empty()) return format_settings(settings);
    std::string out;
    std::vector<std::string_view> written;
    std::istringstream in{std::string(old_text)};
    std::string line;
    while (std::getline(in, line)) {
        const auto parsed = settings_line(line);
        if (!parsed || !is_known_name(parsed->name) || line.find('=') == std::string::npos) {
            out += line + "\n";  // a comment, a blank line, a line of a name this program does not know
            continue;
        }
        const auto known = std::find(known_names.begin(), known_names.end(), parsed->name);
        if (std::find(written.begin(), written.end(), *known) != written.end()) continue;  // said twice: once is enough
        written.push_back(*known);
        const auto now = value_line(settings, *known);
        if (!now) continue;  // no longer remembered
        const std::size_t hash = line.find('#');
        out += *now + (hash == std::string::npos ? "" : "  " + line.substr(hash)) + "\n";
    }
    for (const std::string_view name : known_names) {
        if (std::find(written.begin(), written.end(), name) != written.end()) continue;
        if (const auto now = value_line(settings, name)) out += *now + "\n";
    }
    return out;
}

namespace {

std::string read_settings_text(const std::filesystem::path& path, bool& exists) {
    exists = false;
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        throw SettingsError(path.string() + ": not a plain file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) return {};
        throw SettingsError(path.string() + ": cannot be read: " + std::strerror(errno));
    }
    exists = true;
    // Read no further than the largest file it may be: a huge file costs nothing.
    std::string text(largest_settings_file + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) throw SettingsError(path.string() + ": cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > largest_settings_file) {
        throw SettingsError(path.string() + ": is larger than " + std::to_string(largest_settings_file) +
                            " bytes, more than a settings file holds");
    }
    return text;
}

}  // namespace

Settings load_settings(const std::filesystem::path& path, std::vector<std::string>* warnings) {
    bool exists = false;
    const std::string text = read_settings_text(path, exists);
    return parse_settings(text, path.string(), warnings);
}

void save_settings(const std::filesystem::path& path, const Settings& settings) {
    const std::filesystem::path file = file_behind_links(path);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) throw SettingsError(file.parent_path().string() + ": cannot be made: " + error.message());
    bool exists = false;
    const std::string old_text = read_settings_text(file, exists);
    const std::filesystem::perms old_permissions =
        exists ? std::filesystem::status(file, error).permissions() : std::filesystem::perms::unknown;
    // Made from the path itself, not its string: on Windows a string becomes a path in the ANSI code page.
    std::filesystem::path temporary = file;
    temporary += ".new-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << updated_settings(old_text, settings);
        out.close();
        // The file keeps its permissions (a private 600 stays private) before it takes the name.
        if (old_permissions != std::filesystem::perms::unknown) std::filesystem::permissions(temporary, old_permissions, error);
        if (!out || error) {
            std::filesystem::remove(temporary, error);
            throw SettingsError(file.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw SettingsError(file.string() + ": cannot be written: " + error.message());
    }
}

StartAnswers::Keys remembered_keys(const Settings& settings, const std::vector<std::string>& choices) {
    StartAnswers::Keys keys{};
    if (settings.music) keys[index_of(Question::music)] = *settings.music ? 'i' : 'n';
    keys[index_of(Question::sound_output)] = settings.sound_output;
    keys[index_of(Question::replay_rate)] = settings.replay_rate;
    keys[index_of(Question::replay_style)] = settings.replay_style;
    if (settings.display) {
        for (std::size_t i = 0; i < choices.size() && i < 22; ++i) {
            if (choices[i] == *settings.display) {
                keys[index_of(Question::display_choice)] = static_cast<std::uint8_t>(i < 10 ? '0' + i : 'A' + (i - 10));
            }
        }
    }
    return keys;
}

Settings with_answers(Settings settings, const StartAnswers::Keys& answered, const std::vector<std::string>& choices,
                      std::optional<Size> window_asked) {
    if (const auto key = answered[index_of(Question::music)]) {
        if (*key == 'i' || *key == 'I') settings.music = true;
        if (*key == 'n' || *key == 'N') settings.music = false;
    }
    auto digit = [&](Question q, std::optional<std::uint8_t>& into) {
        if (const auto key = answered[index_of(q)]; key && std::isdigit(*key)) into = *key;
    };
    digit(Question::sound_output, settings.sound_output);
    digit(Question::replay_rate, settings.replay_rate);
    digit(Question::replay_style, settings.replay_style);
    if (const auto key = answered[index_of(Question::display_choice)]) {
        if (const auto index = choice_index_of(*key); index && *index < choices.size()) {
            // The size asked for goes with the window choice it answered; another choice has none.
            if (settings.display != choices[*index] || window_asked) {
                settings.window = choices[*index].rfind("Window", 0) == 0 ? window_asked : std::nullopt;
            }
            settings.display = choices[*index];
        }
    }
    return settings;
}

}  // namespace vx::platform
