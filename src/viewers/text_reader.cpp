#include "viewers/text_reader.h"

#include <algorithm>
#include <span>
#include <vector>

#include "data/code_page.h"
#include "display/text.h"
#include "rules/article_pages.h"
#include "shell/menu.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"
#include "shell/startup.h"

namespace vx::viewers {

namespace {

constexpr int first_text_row = 5;
constexpr std::size_t text_start = archive::work_data_offset;

// The article as extracted: from its first byte to the WorkBuffer's end, the 0xFF after it included.
std::span<const std::uint8_t> article_text(const Reader& r) {
    return std::span<const std::uint8_t>(r.archive.work_buffer).subspan(text_start);
}

}  // namespace

void paginate(Reader& r) {
    TextReaderState& t = r.text;
    t.page_table.fill(0);
    t.current_page = 0;
    t.last_page = 0;
    // The buffer's end ends the walk too, whatever the buffer holds; the page table holds a page for
    // every 20 lines the 64 KB buffer can have.
    const std::vector<std::size_t> starts = rules::article_page_starts(article_text(r));
    const std::size_t pages = std::min(starts.size(), t.page_table.size());
    for (std::size_t page = 0; page < pages; ++page) {
        t.page_table[page] = static_cast<std::uint16_t>(text_start + starts[page]);
    }
    t.last_page = static_cast<std::uint16_t>(pages - 1);
    t.current_page = 0;
}

std::string page_as_text(const Reader& r, std::size_t page) {
    const std::span<const std::uint8_t> text = article_text(r);
    std::string shown;
    for (const rules::LineExtent& line : rules::article_page_lines(text, r.text.page_table[page] - text_start)) {
        for (std::size_t at = line.begin; at < line.end; ++at) data::append_utf8(shown, text[at]);
        shown += '\n';
    }
    return shown;
}

void draw_page(Reader& r) {
    TextReaderState& t = r.text;
    auto& buffer = r.archive.work_buffer;
    t.text_row = first_text_row;
    const std::size_t start = t.page_table[t.current_page] - text_start;
    for (const rules::LineExtent& line : rules::article_page_lines(article_text(r), start)) {
        // The CR becomes 0, so that a page drawn again finds a 0 there and treats it alike.
        buffer[text_start + line.end] = 0;
        display::draw_text(r.screen, display::text_colour, 4, t.text_row, &buffer[text_start + line.begin]);
        ++t.text_row;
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
