#include "backends/headless/script.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace vx::platform {

namespace {

// Set-1 press codes of the main keys, by the character they type (lower case and digits).
constexpr std::string_view row_digits = "1234567890";  // 0x02..0x0B
constexpr std::string_view row_q = "qwertyuiop";        // 0x10..0x19
constexpr std::string_view row_a = "asdfghjkl";         // 0x1E..0x26
constexpr std::string_view row_z = "zxcvbnm";           // 0x2C..0x32

// Keys by name: their BIOS character and set-1 press code (the E0-prefixed ones by their final byte).
struct NamedKey {
    std::string_view name;
    std::uint8_t character;
    std::uint8_t scan_code;
};
constexpr NamedKey named_keys[] = {
    {"esc", 27, 0x01},   {"enter", '\r', 0x1C}, {"space", ' ', 0x39},  {"tab", 9, 0x0F},
    {"backspace", 8, 0x0E}, {"pgup", 0, 0x49},   {"pgdn", 0, 0x51},     {"up", 0, 0x48},
    {"down", 0, 0x50},   {"left", 0, 0x4B},     {"right", 0, 0x4D},
};
constexpr std::string_view key_names = "esc, enter, space, tab, backspace, pgup, pgdn, up, down, left, right, ctrl-a..ctrl-z";

const NamedKey* named_key(std::string_view name) {
    for (const NamedKey& key : named_keys) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

int number(const std::string& word, std::string_view source, int line) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0) {
        throw ScriptError(std::string(source) + ":" + std::to_string(line) + ": not a number: " + word);
    }
    return value;
}

}  // namespace

std::uint8_t scan_code_of(std::uint8_t character) {
    const auto c = static_cast<char>(std::tolower(character));
    auto in_row = [c](std::string_view row, std::uint8_t first) -> std::uint8_t {
        const std::size_t at = row.find(c);
        return at == std::string_view::npos ? 0 : static_cast<std::uint8_t>(first + at);
    };
    if (character == 27) return 0x01;
    if (character == '\r') return 0x1C;
    if (character == ' ') return 0x39;
    for (const auto& [row, first] : {std::pair{row_digits, 0x02}, std::pair{row_q, 0x10}, std::pair{row_a, 0x1E},
                                     std::pair{row_z, 0x2C}}) {
        if (const std::uint8_t code = in_row(row, static_cast<std::uint8_t>(first)); code != 0) return code;
    }
    return 0;
}

Script Script::parse(std::string_view text, std::string_view source) {
    Script script;
    script.source_name = source;
    int line_number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = words_of(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& why) -> ScriptError {
            return ScriptError(std::string(source) + ":" + std::to_string(line_number) + ": " + why);
        };
        auto need = [&](std::size_t count) {
            if (w.size() != count + 1) throw fail("'" + w[0] + "' takes " + std::to_string(count) + " argument(s)");
        };
        ScriptCommand c;
        c.line = line_number;
        const std::string& verb = w[0];
        if (verb == "no-mouse" || verb == "no-display") {
            need(0);
            if (!script.commands.empty()) throw fail("'" + verb + "' must come before every other command");
            (verb == "no-mouse" ? script.no_mouse : script.no_display) = true;
            continue;
        }
        if (verb == "key") {
            need(1);
            const std::string& k = w[1];
            c.kind = ScriptCommand::Kind::key;
            if (k.size() == 6 && k.rfind("ctrl-", 0) == 0 && k[5] >= 'a' && k[5] <= 'z') {
                c.character = static_cast<std::uint8_t>(k[5] - 'a' + 1);  // its control code
                c.scan_code = scan_code_of(static_cast<std::uint8_t>(k[5]));
            } else if (const NamedKey* named = named_key(k)) {
                c.character = named->character;
                c.scan_code = named->scan_code;
            } else if (k.size() == 1) {
                c.character = static_cast<std::uint8_t>(k[0]);
                c.scan_code = scan_code_of(c.character);
            } else {
                throw fail("a key is one character or one of " + std::string(key_names) + ": " + k);
            }
        } else if (verb == "wheel-up" || verb == "wheel-down") {
            need(0);
            c.kind = verb == "wheel-up" ? ScriptCommand::Kind::wheel_up : ScriptCommand::Kind::wheel_down;
        } else if (verb == "esc-down" || verb == "esc-up") {
            need(0);
            c.kind = verb == "esc-down" ? ScriptCommand::Kind::esc_down : ScriptCommand::Kind::esc_up;
        } else if (verb == "move" || verb == "click") {
            need(2);
            c.kind = verb == "move" ? ScriptCommand::Kind::move : ScriptCommand::Kind::click;
            c.x = number(w[1], source, line_number);
            c.y = number(w[2], source, line_number);
            if (c.x > 639 || c.y > 479) throw fail("the position lies outside the 640x480 screen");
        } else if (verb == "down" || verb == "up" || verb == "right-down" || verb == "right-up") {
            need(0);
            c.kind = verb == "down" ? ScriptCommand::Kind::down
                     : verb == "up" ? ScriptCommand::Kind::up
                     : verb == "right-down" ? ScriptCommand::Kind::right_down
                                            : ScriptCommand::Kind::right_up;
        } else if (verb == "frames") {
            need(1);
            c.kind = ScriptCommand::Kind::frames;
            c.x = number(w[1], source, line_number);
        } else if (verb == "shot") {
            need(1);
            c.kind = ScriptCommand::Kind::shot;
            c.file = w[1];
        } else if (verb == "close") {
            need(0);
            c.kind = ScriptCommand::Kind::close;
        } else {
            throw fail("unknown command: " + verb);
        }
        script.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return script;
}

}  // namespace vx::platform
