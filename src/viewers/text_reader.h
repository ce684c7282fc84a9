// The text reader: one article from the WorkBuffer, 20 lines a page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vx {
struct Reader;
}

namespace vx::viewers {

// Room for every page an article the WorkBuffer can hold may have: 65,526 bytes of nothing but CRs
// make 3,276 page breaks, so 3,277 page starts.
inline constexpr std::size_t page_table_size = 65526 / 20 + 1;

struct TextReaderState {
    std::array<std::uint16_t, page_table_size> page_table{};
    std::uint16_t current_page = 0;
    std::uint16_t last_page = 0;
    std::uint8_t text_row = 0;
};

void paginate(Reader& r);
void draw_page(Reader& r);
// Page `page` of the paginated article as draw_page shows it: UTF-8, a line each.
std::string page_as_text(const Reader& r, std::size_t page);
void show_article(Reader& r);

}  // namespace vx::viewers
