// The text reader over any WorkBuffer: paginate, then the first, a middle and the last page drawn, and
// pages turned back to. No fault under the sanitizers, and:
//   - last_page < the page table's size, entry 0 is 9, the used entries increase (so each lies inside
//     the buffer), and the entries beyond the last page are 0;
//   - drawing a page leaves current_page as it was, so it stays within 0..last_page while pages are
//     turned as the reader turns them;
//   - a page drawn again shows exactly what it showed the first time.
//
// Input: bytes 0-1 work_length (little-endian, any value), byte 2 the filler of the buffer's rest,
// byte 3 the page turns (bits 0-3: 1 next, 0 previous), then the WorkBuffer's content from offset 0.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "archive/archive.h"
#include "backends/headless/headless_backend.h"
#include "platform/platform.h"
#include "shell/reader.h"
#include "support/reader_fixture.h"
#include "viewers/text_reader.h"

namespace {

using vx::viewers::page_table_size;

using Machine = vx::test::ReaderFixture;

void check_page_table(const vx::viewers::TextReaderState& t) {
    if (t.last_page >= page_table_size) std::abort();
    if (t.current_page != 0) std::abort();
    if (t.page_table[0] != vx::archive::work_data_offset) std::abort();
    // Page starts grow from 9 on: held in 16 bits, that keeps every one of them inside the buffer (an
    // offset past it would have wrapped to a small one).
    for (std::size_t k = 1; k <= t.last_page; ++k) {
        if (t.page_table[k] <= t.page_table[k - 1]) std::abort();
    }
    for (std::size_t k = t.last_page + 1u; k < page_table_size; ++k) {
        if (t.page_table[k] != 0) std::abort();
    }
}

// Page `page` drawn on a cleared screen; returns what the screen then shows.
std::vector<std::uint8_t> draw_alone(Machine& m, std::uint16_t page) {
    vx::Reader& r = *m.reader;
    if (page > r.text.last_page) std::abort();
    r.text.current_page = page;
    std::uint8_t* screen = m.pc.vga().svga_screen();
    std::memset(screen, 0, vx::platform::Vga::svga_screen_bytes);
    vx::viewers::draw_page(r);
    if (r.text.current_page != page) std::abort();
    return {screen, screen + vx::platform::Vga::svga_screen_bytes};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    Machine machine;
    vx::Reader& r = *machine.reader;
    machine.pc.set_display_mode(2);

    auto& buffer = r.archive.work_buffer;
    r.archive.work_length = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
    buffer.fill(data[2]);
    const std::uint8_t turns = data[3];
    std::copy_n(data + 4, std::min(size - 4, buffer.size()), buffer.begin());

    vx::viewers::paginate(r);
    const vx::viewers::TextReaderState& t = r.text;
    check_page_table(t);

    const std::uint16_t last = t.last_page;
    const std::uint16_t middle = last / 2;
    const std::vector<std::uint8_t> first_shown = draw_alone(machine, 0);
    const std::vector<std::uint8_t> middle_shown = draw_alone(machine, middle);
    const std::vector<std::uint8_t> last_shown = draw_alone(machine, last);

    // Page turns as the arrows make them, each drawing the new page over the last: nothing happens
    // before the first or after the last page.
    r.text.current_page = middle;
    for (int bit = 0; bit < 4; ++bit) {
        const std::uint16_t before = r.text.current_page;
        if (turns & (1 << bit)) {
            if (r.text.current_page < last) ++r.text.current_page;
        } else if (r.text.current_page > 0) {
            --r.text.current_page;
        }
        if (r.text.current_page == before) continue;
        const std::uint16_t turned_to = r.text.current_page;
        vx::viewers::draw_page(r);
        if (r.text.current_page != turned_to) std::abort();
    }

    // Back to pages already drawn: each shows what it showed before.
    if (draw_alone(machine, middle) != middle_shown) std::abort();
    if (draw_alone(machine, 0) != first_shown) std::abort();
    if (draw_alone(machine, last) != last_shown) std::abort();
    return 0;
}
