#include "viewers/text_reader.h"

#include <algorithm>

#include "data/code_page.h"
#include "display/text.h"
#include "shell/menu.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"
#include "shell/startup.h"

namespace vx::viewers {

namespace {

constexpr int lines_per_page = 20;
constexpr int first_text_row = 5;
constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t end_of_buffer = 0xFF;
constexpr std::uint8_t end_mark = 26;
constexpr std::size_t text_start = archive::work_data_offset;

}  // namespace

void paginate(Reader& r) {
    TextReaderState& t = r.text;
    const auto& buffer = r.archive.work_buffer;
    t.page_table.fill(0);
    t.current_page = 0;
    t.last_page = 0;
    t.page_table[0] = static_cast<std::uint16_t>(text_start);

    // Only CRs count: a break after every 20th, also when nothing but the end follows. The 0xFF that
    // extraction leaves after the text ends the walk; the buffer's end ends it too, whatever the
    // buffer holds.
    std::size_t breaks = 0;
    int carriage_returns = 0;
    for (std::size_t at = text_start; at < buffer.size(); ++at) {
        const std::uint8_t byte = buffer[at];
        if (byte == carriage_return) ++carriage_returns;
        if (byte == end_of_buffer) break;
        if (carriage_returns == lines_per_page) {
            // The page starts after the CR's LF; a CR in the buffer's last two bytes starts an empty
            // page at its last byte rather than past the buffer.
            t.page_table[++breaks] = static_cast<std::uint16_t>(std::min<std::size_t>(at + 2, buffer.size() - 1));
            carriage_returns = 0;
        }
    }
    t.last_page = static_cast<std::uint16_t>(breaks);
    t.current_page = 0;
}

std::string page_as_text(const Reader& r, std::size_t page) {
    const auto& buffer = r.archive.work_buffer;
    std::string text;
    std::size_t start = r.text.page_table[page];
    for (int line = 0; line < lines_per_page && start < buffer.size(); ++line) {
        std::size_t end = start;
        while (end < buffer.size() && buffer[end] != carriage_return && buffer[end] != 0 &&
               buffer[end] != end_of_buffer && buffer[end] != end_mark) {
            ++end;
        }
        // As draw_page: what follows the last line end is not shown.
        if (end == buffer.size() || buffer[end] == end_of_buffer || buffer[end] == end_mark) break;
        for (std::size_t at = start; at < end; ++at) data::append_utf8(text, buffer[at]);
        text += '\n';
        start = end + 2;
    }
    return text;
}

void draw_page(Reader& r) {
    TextReaderState& t = r.text;
    auto& buffer = r.archive.work_buffer;
    std::size_t start = t.page_table[t.current_page];
    t.text_row = first_text_row;
    for (int line = 0; line < lines_per_page && start < buffer.size(); ++line) {
        std::size_t end = start;
        while (end < buffer.size() && buffer[end] != carriage_return && buffer[end] != 0 &&
               buffer[end] != end_of_buffer && buffer[end] != end_mark) {
            ++end;
        }
        // The end of the text (or of the buffer): what follows the last line end is not drawn.
        if (end == buffer.size() || buffer[end] == end_of_buffer || buffer[end] == end_mark) return;
        // The CR becomes 0, so that a page drawn again finds a 0 there and treats it alike.
        buffer[end] = 0;
        display::draw_text(r.screen, display::text_colour, 4, t.text_row, &buffer[start]);
        ++t.text_row;
        start = end + 2;  // skips the LF
    }
}

namespace {

// Tells the platform the text on screen, for a window to copy.
void report_shown_text(Reader& r) {
    std::string whole;
    for (std::size_t page = 0; page <= r.text.last_page; ++page) whole += page_as_text(r, page);
    r.platform.set_shown_text(page_as_text(r, r.text.current_page), std::move(whole));
}

void show_page(Reader& r) {
    shell::show_frame(r);
    draw_page(r);
    report_shown_text(r);
}

}  // namespace

void show_article(Reader& r) {
    TextReaderState& t = r.text;
    paginate(r);
    show_page(r);
    for (;;) {
        switch (shell::wait_click(r)) {
            case shell::button_left_arrow:
                if (t.current_page > 0) {
                    --t.current_page;
                    show_page(r);
                }
                break;
            case shell::button_right_arrow:
                if (t.current_page < t.last_page) {
                    ++t.current_page;
                    show_page(r);
                }
                break;
            case shell::button_up_arrow:
                r.platform.set_shown_text({}, {});
                shell::show_menu(r);
                return;
            case shell::button_dos: shell::leave_program(r);  // never returns
            default: break;  // menu rows and the other buttons are ignored here
        }
    }
}

}  // namespace vx::viewers
