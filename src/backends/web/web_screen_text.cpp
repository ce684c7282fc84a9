#include "backends/web/web_screen_text.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "data/code_page.h"

namespace vx::platform::web {

namespace {

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

void append_lines(std::string& out, const std::vector<std::string>& lines) {
    out += "\"lines\":[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += ',';
        append_json_string(out, lines[i]);
    }
    out += ']';
}

// A place to click: the centre of a hit area, in driver units (two per screen pixel).
void append_place(std::string& out, std::string_view label, std::string_view name, int x, int y) {
    out += '{';
    append_json_string(out, label);
    out += ':';
    append_json_string(out, name);
    out += ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + '}';
}

void append_buttons(std::string& out, const std::vector<std::pair<std::string_view, const HitRect*>>& buttons) {
    out += "\"buttons\":[";
    bool first = true;
    for (const auto& [name, rect] : buttons) {
        if (rect->right < rect->left) continue;  // not on this bar
        if (!first) out += ',';
        first = false;
        append_place(out, "name", name, 2 * rect->centre_x(), 2 * rect->centre_y());
    }
    out += ']';
}

std::vector<std::string> text_screen_lines(const std::array<Vga::Cell, Vga::text_columns * Vga::text_rows>& cells) {
    std::vector<std::string> lines;
    for (int row = 0; row < Vga::text_rows; ++row) {
        int end = Vga::text_columns;
        while (end > 0 && cells[static_cast<std::size_t>(row * Vga::text_columns + end - 1)].character == ' ') --end;
        std::string line;
        for (int column = 0; column < end; ++column) {
            data::append_utf8(line, cells[static_cast<std::size_t>(row * Vga::text_columns + column)].character);
        }
        lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

std::string screen_text_json(const ScreenTextSource& source) {
    std::string out = "{";
    const Platform::ShownText& shown = *source.shown;
    const KeyClickMap* map = source.map && *source.map ? &**source.map : nullptr;
    if (source.mode == VideoMode::text_80x25) {
        out += "\"kind\":\"text\",";
        append_lines(out, text_screen_lines(*source.cells));
    } else if (!shown.page.empty()) {
        out += "\"kind\":\"article\",";
        append_lines(out, split_lines(shown.page));
        if (map) {
            out += ',';
            append_buttons(out, {{"Previous page", &map->previous_page}, {"Next page", &map->next_page},
                                 {"Back to the menu", &map->back}, {"Quit", &map->quit}});
        }
    } else if (!shown.picture.empty()) {
        out += "\"kind\":\"picture\",\"title\":";
        append_json_string(out, shown.picture);
        // Any click ends the picture.
        out += ",\"buttons\":[";
        append_place(out, "name", "Back to the menu", 640, 480);
        out += ']';
    } else if (!shown.menu_rows.empty() && map) {
        out += "\"kind\":\"menu\",\"rows\":[";
        bool first = true;
        for (std::size_t i = 0; i < shown.menu_rows.size() && i < map->rows.size(); ++i) {
            if (shown.menu_rows[i].empty()) continue;
            if (!first) out += ',';
            first = false;
            append_place(out, "title", shown.menu_rows[i], 2 * map->rows[i].centre_x(), 2 * map->rows[i].centre_y());
        }
        out += "],";
        append_buttons(out, {{"Previous menu page", &map->previous_page}, {"Next menu page", &map->next_page},
                             {"Music", &map->music_menu}, {"Save an entry", &map->save_mode},
                             {"Credits", &map->credits}, {"Quit", &map->quit}});
    } else {
        out += "\"kind\":\"none\"";
    }
    out += '}';
    return out;
}

}  // namespace vx::platform::web
