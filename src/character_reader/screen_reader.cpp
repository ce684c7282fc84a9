#include "character_reader/screen_reader.h"

#include <curses.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character_reader/article_pages.h"
#include "character_reader/picture.h"
#include "character_reader/search.h"
#include "character_reader/terminal_session.h"
#include "common/fatal_error.h"
#include "data/code_page.h"
#include "host/utf8_decoder.h"
#include "platform/signals.h"
#include "rules/attachment.h"
#include "rules/menu_rows.h"
#include "rules/save_names.h"
#include "rules/titles.h"

namespace vx::character_reader {

namespace {

using rules::entry_number;
using rules::menu_header;
using rules::opens_something;
constexpr std::size_t menu_pages = data::menu_pages;
constexpr std::size_t rows_per_page = data::rows_per_page;

// The smallest terminal everything fits on: the 20 lines of an article page or the 18 rows of a menu
// column, with a title line and the key line.
constexpr int minimum_columns = 80;
constexpr int minimum_rows = 24;
// The menu as the reader lays it out on its 80-column grid: the header at column 32, the columns at
// 4 and 44, two rows below the header.
constexpr int header_column = 32;
constexpr int left_column = 4;
constexpr int right_column = 44;
constexpr int text_column = 4;
constexpr int key_escape = 27;

// Gives one wide character for each code page byte, so a byte position in an article line is also
// its position on the screen; the highlight relies on this. The cast to unsigned keeps bytes from
// 128 up from becoming negative indexes.
std::wstring wide(std::string_view code_page_text) {
    std::wstring out;
    out.reserve(code_page_text.size());
    for (const char c : code_page_text) out += static_cast<wchar_t>(data::code_page[static_cast<std::uint8_t>(c)]);
    return out;
}

// For text that is already UTF-8, such as labels, status messages and converted titles.
std::wstring wide_utf8(const std::string& utf8) {
    std::wstring out;
    for (const char32_t c : platform::decode_utf8(utf8)) out += static_cast<wchar_t>(c);
    return out;
}

// Writes text cut at the right edge, or at max_width if that is not negative. A row off the
// screen, or a column past the right edge, draws nothing. A negative x is not caught here, so
// callers clamp theirs to 0.
void put(int y, int x, const std::wstring& text, int max_width = -1) {
    if (y < 0 || y >= LINES || x >= COLS) return;
    const int room = COLS - x;
    const int n = std::min<int>(static_cast<int>(text.size()), max_width < 0 ? room : std::min(room, max_width));
    if (n > 0) mvaddnwstr(y, x, text.c_str(), n);
}

enum class View { menu, article, picture };

class ScreenReader {
public:
    ScreenReader(const data::IssueTables& tables, IssueArchive& archive, platform::Platform& pc,
                 StartFailureQuery last_start_failure)
        : tables_(tables), archive_(archive), pc_(pc), last_start_failure_(std::move(last_start_failure)) {
        select_first_on_page();
    }

    ScreenReaderEnd run() {
        bool changed = true;
        for (;;) {
            if (platform::quit_signal_received() || input_ended_) return end();
            if (changed) draw();
            wint_t key = 0;
            // A key, a resize, or ERR when the wait ends (a signal, the session's key timeout that
            // lets a signal which came just before the wait be seen, or the input's end).
            const int kind = get_wch(&key);
            changed = kind != ERR;
            if (kind == ERR) {
                input_ended_ = session_.input_ended();
                continue;
            }
            if (!handle(kind, key)) return end();
        }
    }

private:
    ScreenReaderEnd end() const { return input_ended_ ? ScreenReaderEnd::input_ended : ScreenReaderEnd::quit; }

    // ---- state --------------------------------------------------------------------------------
    const data::MenuEntry& entry(std::size_t number) const { return tables_.menu_table[number]; }
    // Callers make sure that a row is selected; without one this would give the page's first
    // entry.
    std::size_t selected_entry() const { return entry_number(page_, selected_row_.value_or(0)); }

    // Leaves nothing selected when no row of the page opens anything; Enter, s and the arrows up
    // and down then have no effect.
    void select_first_on_page() {
        selected_row_.reset();
        for (std::size_t row = 0; row < rows_per_page; ++row) {
            if (opens_something(entry(entry_number(page_, row)))) {
                selected_row_ = row;
                return;
            }
        }
    }

    // Steps over rows that open nothing and stays put when none is left in that direction. Rows
    // count down the left column and then the right one, so moving down from the bottom of the
    // left column goes on at the top of the right.
    void move_selection(int step) {
        if (!selected_row_) return;
        for (int row = static_cast<int>(*selected_row_) + step; row >= 0 && row < static_cast<int>(rows_per_page); row += step) {
            if (opens_something(entry(entry_number(page_, static_cast<std::size_t>(row))))) {
                selected_row_ = static_cast<std::size_t>(row);
                return;
            }
        }
    }

    // Takes an int because callers pass page_ - 1, which is -1 on the first page. A target out of
    // range is ignored, and so is the current page, which keeps its selection.
    void turn_menu_page(int to) {
        if (to < 0 || to >= static_cast<int>(menu_pages) || to == static_cast<int>(page_)) return;
        page_ = static_cast<std::size_t>(to);
        select_first_on_page();
    }

    // Reads and paginates an article on its first use and keeps the result. References to map
    // elements stay valid when others are inserted, so a caller may hold one page list while
    // another article is added.
    const std::vector<ArticlePage>& pages_of(std::size_t number) {
        auto found = article_pages_.find(number);
        if (found == article_pages_.end()) {
            found = article_pages_.emplace(number, paginate_article(archive_.article_text(entry(number).offset))).first;
        }
        return found->second;
    }

    // Switches to the entry's view, or runs it if it is a program. It clears the highlight and the
    // status first, so a caller that wants its own must set them afterwards, as go_to_hit does.
    void open(std::size_t number) {
        const data::MenuEntry& row = entry(number);
        highlight_.reset();
        status_.clear();
        switch (row.kind) {
            case data::kind_article:
                article_entry_ = number;
                article_page_ = 0;
                view_ = View::article;
                // The result is not needed here; the call fills the cache before the view is
                // drawn.
                pages_of(number);
                break;
            case data::kind_picture:
                picture_entry_ = number;
                // The view changes only once decoding has succeeded. Unlike save, this method does
                // not catch a FatalError.
                picture_ = decode_pcx(archive_.blob(row.offset), "blob at ArchiveOffset " + std::to_string(row.offset));
                view_ = View::picture;
                break;
            case data::kind_attachment: run_attachment(row); break;
            default: break;
        }
    }

    void run_attachment(const data::MenuEntry& row) {
        // A name the window reader refuses is refused here too, with its message, before anything is
        // written: the reader ends as the window reader does.
        if (const std::optional<std::string> refusal = rules::attachment_refusal(row)) throw FatalError(*refusal);
        const std::string name = rules::attachment_file_name(row);
        archive_.write_file(row.offset, name, platform::FileMode::executable);
        session_.suspend();
        std::printf("\n");
        std::fflush(stdout);
        pc_.run_command(rules::attachment_command_tail(row));
        session_.resume();
        status_ = last_start_failure_().value_or("The attached program " + name + " has ended.");
    }

    void save(std::size_t number) {
        const data::MenuEntry& row = entry(number);
        const std::optional<std::string> name = rules::save_file_name(row.kind, number);
        if (!name) {
            status_ = "Only articles and pictures are saved.";
            return;
        }
        try {
            archive_.write_file(row.offset, *name);
            status_ = "Saved as " + *name + ".";
        } catch (const FatalError& error) {
            status_ = std::string("Not saved: ") + error.what();
        }
    }

    // ---- finding --------------------------------------------------------------------------------
    std::optional<std::string> prompt(const std::string& label) {
        std::wstring typed;
        curs_set(1);
        for (;;) {
            move(LINES - 1, 0);
            clrtoeol();
            attron(A_REVERSE);
            put(LINES - 1, 0, wide_utf8(label) + typed);
            attroff(A_REVERSE);
            refresh();
            wint_t key = 0;
            const int kind = get_wch(&key);
            if (kind == ERR) input_ended_ = session_.input_ended();
            if (platform::quit_signal_received() || input_ended_) {
                curs_set(0);
                return std::nullopt;
            }
            if (kind == ERR) continue;
            if (kind == OK && key == key_escape) break;
            if ((kind == OK && (key == '\n' || key == '\r')) || (kind == KEY_CODE_YES && key == KEY_ENTER)) {
                curs_set(0);
                std::string utf8;
                for (const wchar_t c : typed) data::append_utf8_code_point(utf8, static_cast<char32_t>(c));
                return utf8;
            }
            if ((kind == KEY_CODE_YES && key == KEY_BACKSPACE) || (kind == OK && (key == 127 || key == 8))) {
                if (!typed.empty()) typed.pop_back();
            } else if (kind == OK && key >= 0x20) {
                typed += static_cast<wchar_t>(key);
            }
        }
        curs_set(0);
        return std::nullopt;
    }

    void find() {
        const std::optional<std::string> word = prompt("Find: ");
        if (!word || word->empty()) return;
        hits_.clear();
        hit_ = 0;
        searched_ = *word;
        if (const std::optional<std::string> key = search_key(*word)) {
            hit_length_ = key->size();
            hits_ = find_all(*key, tables_, [this](std::size_t number) -> const std::vector<ArticlePage>& {
                return pages_of(number);
            });
        }
        if (hits_.empty()) {
            status_ = "\"" + searched_ + "\" is nowhere in this issue.";
            return;
        }
        hit_ = first_hit_from_here();
        go_to_hit();
    }

    // Inside an article the search goes on from the page shown: the first hit on it or after it (in
    // the menu's order), else the first of all.
    std::size_t first_hit_from_here() const {
        if (view_ != View::article) return 0;
        for (std::size_t i = 0; i < hits_.size(); ++i) {
            const SearchHit& hit = hits_[i];
            if (hit.entry > article_entry_) return i;
            if (hit.entry == article_entry_ && hit.page && *hit.page >= article_page_) return i;
        }
        return 0;
    }

    void next_hit() {
        if (hits_.empty()) {
            status_ = searched_.empty() ? "Nothing to find yet: / finds a word." : "\"" + searched_ + "\" is nowhere in this issue.";
            return;
        }
        // Wraps around: with three hits, index 2 is followed by 0.
        hit_ = (hit_ + 1) % hits_.size();
        go_to_hit();
    }

    // Shows the current hit; hits_ must not be empty. A hit with a page lies in an article's text
    // and opens it there, one without is shown in the menu.
    void go_to_hit() {
        const SearchHit& hit = hits_[hit_];
        // Entry 40, with 36 rows to a page, is row 4 of page 1, both counted from 0. Setting both
        // also makes the menu show this entry when the article is closed.
        page_ = hit.entry / rows_per_page;
        selected_row_ = hit.entry % rows_per_page;
        if (hit.page) {
            // Must come before the next two lines, because open goes to the first page and clears
            // the highlight.
            open(hit.entry);
            article_page_ = *hit.page;
            highlight_ = hit;
        } else {
            view_ = View::menu;
            highlight_.reset();
        }
        status_ = "\"" + searched_ + "\": " + std::to_string(hit_ + 1) + " of " + std::to_string(hits_.size()) +
                  (hit_ + 1 == hits_.size() ? " (n starts again)" : " (n: next)");
    }

    // ---- keys and the mouse ------------------------------------------------------------------------
    // False when the reader is to end.
    bool handle(int kind, wint_t key) {
        // Nothing to change: returning is enough, because the main loop then redraws at the new
        // size.
        if (kind == KEY_CODE_YES && key == KEY_RESIZE) return true;
        // While only the size message is on the screen, every key but q is ignored, so nothing
        // happens out of sight.
        if (too_small()) return !(kind == OK && (key == 'q' || key == 'Q'));
        if (kind == KEY_CODE_YES && key == KEY_MOUSE) return handle_mouse();
        const bool back = kind == OK && (key == key_escape || key == 'q' || key == 'Q');
        if (kind == OK && key == '/') {
            find();
            return true;
        }
        if (kind == OK && key == 'n') {
            next_hit();
            return true;
        }
        // A message stays until the next key. / and n were handled above because they set messages
        // of their own, and a cancelled prompt keeps the old one.
        status_.clear();
        switch (view_) {
            case View::menu: return handle_menu(kind, key, back);
            case View::article: handle_article(kind, key, back); return true;
            case View::picture: handle_picture(kind, key, back); return true;
        }
        return true;
    }

    bool handle_menu(int kind, wint_t key, bool back) {
        // Only q quits, as the key line says; Esc on the menu does nothing, as in the window, and
        // says which key quits.
        if (kind == OK && (key == 'q' || key == 'Q')) return false;
        if (back) {
            status_ = "q quits the reader.";
            return true;
        }
        if (kind == OK) {
            if (key >= '1' && key <= '6') turn_menu_page(static_cast<int>(key - '1'));
            else if (key == '\n' || key == '\r' || key == ' ') { if (selected_row_) open(selected_entry()); }
            else if (key == 's' || key == 'S') { if (selected_row_) save(selected_entry()); }
            return true;
        }
        switch (key) {
            case KEY_UP: move_selection(-1); break;
            case KEY_DOWN: move_selection(1); break;
            case KEY_LEFT:
            case KEY_PPAGE: turn_menu_page(static_cast<int>(page_) - 1); break;
            case KEY_RIGHT:
            case KEY_NPAGE: turn_menu_page(static_cast<int>(page_) + 1); break;
            case KEY_HOME: select_first_on_page(); break;
            case KEY_END:
                for (std::size_t i = 0; i < rows_per_page; ++i) move_selection(1);
                break;
            case KEY_ENTER: if (selected_row_) open(selected_entry()); break;
            default: break;
        }
        return true;
    }

    void handle_article(int kind, wint_t key, bool back) {
        // Relies on an article having at least one page, as the subtraction is unsigned.
        const std::size_t last = pages_of(article_entry_).size() - 1;
        if (back || (kind == KEY_CODE_YES && key == KEY_BACKSPACE)) {
            view_ = View::menu;
            highlight_.reset();
            return;
        }
        if (kind == OK) {
            // Space stops at the last page and does not return to the menu.
            if (key == ' ' && article_page_ < last) ++article_page_;
            else if (key == 's' || key == 'S') save(article_entry_);
            return;
        }
        switch (key) {
            case KEY_LEFT:
            case KEY_PPAGE:
            // Up and down turn whole pages here, like left and right, since a page is shown as one
            // piece.
            case KEY_UP: if (article_page_ > 0) --article_page_; break;
            case KEY_RIGHT:
            case KEY_NPAGE:
            case KEY_DOWN: if (article_page_ < last) ++article_page_; break;
            case KEY_HOME: article_page_ = 0; break;
            case KEY_END: article_page_ = last; break;
            default: break;
        }
    }

    // s saves and keeps the picture open, any other character closes it, and so do the Enter and
    // Backspace key codes. Other function keys, such as the arrows, are ignored.
    void handle_picture(int kind, wint_t key, bool back) {
        if (kind == OK && (key == 's' || key == 'S')) {
            save(picture_entry_);
            return;
        }
        if (back || kind == OK || key == KEY_ENTER || key == KEY_BACKSPACE) {
            view_ = View::menu;
            // The pixels are released here; opening the picture again decodes it anew.
            picture_.reset();
            session_.forget_picture_pairs();
        }
    }

    bool handle_mouse() {
        MEVENT event{};
        if (getmouse(&event) != OK) return true;
        const bool wheel_up = (event.bstate & BUTTON4_PRESSED) != 0;
        const bool wheel_down = (event.bstate & BUTTON5_PRESSED) != 0;
        const bool press = (event.bstate & BUTTON1_PRESSED) != 0;
        status_.clear();
        if (view_ == View::picture) {
            // A click is passed on as Escape, so it closes the picture by the same path as the
            // key.
            if (press) handle_picture(OK, key_escape, true);
            return true;
        }
        if (view_ == View::article) {
            // The wheel goes through the key handler and so stops at the first and last page as
            // the keys do.
            if (wheel_up) handle_article(KEY_CODE_YES, KEY_PPAGE, false);
            if (wheel_down) handle_article(KEY_CODE_YES, KEY_NPAGE, false);
            return true;
        }
        if (wheel_up) turn_menu_page(static_cast<int>(page_) - 1);
        if (wheel_down) turn_menu_page(static_cast<int>(page_) + 1);
        if (press) {
            // Undoes the placement in draw_menu: 2 is the header and the blank row. On an 80x24
            // screen menu_top is 1, so a click at y 5, x 50 is row 2 of the right column, which is
            // row 20 of the page.
            const int row = event.y - menu_top() - 2;
            const int x = event.x - left_margin();
            std::optional<std::size_t> hit_row;
            if (row >= 0 && row < static_cast<int>(data::rows_per_column)) {
                if (x >= left_column && x < left_column + static_cast<int>(data::title_length)) hit_row = static_cast<std::size_t>(row);
                if (x >= right_column && x < right_column + static_cast<int>(data::title_length))
                    hit_row = static_cast<std::size_t>(row) + data::rows_per_column;
            }
            // A click beside the titles, or on a row that opens nothing, leaves the selection
            // alone.
            if (hit_row && opens_something(entry(entry_number(page_, *hit_row)))) {
                selected_row_ = hit_row;
                open(selected_entry());
            }
        }
        return true;
    }

    // ---- drawing --------------------------------------------------------------------------------
    static bool too_small() { return COLS < minimum_columns || LINES < minimum_rows; }
    // Centres the 80-column grid: 100 columns give a margin of 10.
    static int left_margin() { return std::max(0, (COLS - minimum_columns) / 2); }
    // The menu block is 20 rows: the header, a blank row, 18 rows of titles.
    static int menu_top() { return std::max(0, (LINES - 1 - 20) / 2); }

    // Fills the bottom line in reverse video with the status if there is one, else with the key
    // hints. Text wider than the screen is cut by put.
    void key_line(const std::string& keys) {
        const std::string text = status_.empty() ? keys : status_;
        attron(A_REVERSE);
        move(LINES - 1, 0);
        for (int x = 0; x < COLS; ++x) addch(' ');
        put(LINES - 1, 0, wide_utf8(text));
        attroff(A_REVERSE);
    }

    // Rebuilds the whole screen from the state. The drawing methods only write to the curses
    // window, and the refresh at the end shows it in one go.
    void draw() {
        erase();
        if (too_small()) {
            const std::string message = "This terminal is " + std::to_string(COLS) + "x" + std::to_string(LINES) +
                                        "; the reader needs at least " + std::to_string(minimum_columns) + "x" +
                                        std::to_string(minimum_rows) + ". Enlarge it, or press q to quit.";
            int y = 0;
            // Broken into pieces of the screen's width, so the message can be read on a narrow
            // terminal. It is plain ASCII, so cutting by bytes splits no character.
            for (std::size_t at = 0; at < message.size() && y < LINES; at += static_cast<std::size_t>(std::max(COLS, 1)), ++y) {
                put(y, 0, wide_utf8(message.substr(at, static_cast<std::size_t>(std::max(COLS, 1)))));
            }
            refresh();
            return;
        }
        switch (view_) {
            case View::menu: draw_menu(); break;
            case View::article: draw_article(); break;
            case View::picture: draw_picture(); break;
        }
        refresh();
    }

    void draw_menu() {
        const int x0 = left_margin(), y0 = menu_top();
        attron(A_BOLD | COLOR_PAIR(session_.text_pair(COLOR_YELLOW)));
        put(y0, x0 + header_column, wide_utf8(menu_header(page_)));
        attroff(A_BOLD | COLOR_PAIR(session_.text_pair(COLOR_YELLOW)));
        for (std::size_t row = 0; row < rows_per_page; ++row) {
            const data::MenuEntry& e = entry(entry_number(page_, row));
            const bool left = row < data::rows_per_column;
            const int y = y0 + 2 + static_cast<int>(left ? row : row - data::rows_per_column);
            const int x = x0 + (left ? left_column : right_column);
            const bool selected = selected_row_ == row;
            // A heading is bold, and underlined where the issue underlines it with a row of its own;
            // that row stays blank, so that a screen reader does not read out 31 '='.
            if (rules::is_underline(e)) continue;
            const bool underlined = row + 1 < rows_per_page && (row + 1) != data::rows_per_column &&
                                    rules::is_underline(entry(entry_number(page_, row + 1)));
            attr_t attributes = selected ? A_REVERSE : (opens_something(e) ? A_NORMAL : A_BOLD);
            if (underlined) attributes |= A_UNDERLINE;
            attron(attributes);
            put(y, x, wide(underlined ? rules::trimmed_title(e) : rules::title_bytes(e)));
            attroff(attributes);
        }
        key_line("\u2191\u2193 choose  Enter open  \u2190\u2192 page  1-6  / find  n next  s save  q quit");
        // The terminal's cursor (hidden) stands on the highlight, where a screen reader looks.
        if (selected_row_) {
            const bool left = *selected_row_ < data::rows_per_column;
            move(y0 + 2 + static_cast<int>(left ? *selected_row_ : *selected_row_ - data::rows_per_column),
                 x0 + (left ? left_column : right_column));
        }
    }

    void draw_article() {
        const data::MenuEntry& e = entry(article_entry_);
        const std::vector<ArticlePage>& pages = pages_of(article_entry_);
        const int x0 = left_margin();
        const std::string counter = "page " + std::to_string(article_page_ + 1) + "/" + std::to_string(pages.size());
        attron(A_BOLD | COLOR_PAIR(session_.text_pair(COLOR_YELLOW)));
        put(0, x0 + text_column, wide_utf8(rules::trimmed_title_glyphs(e)));
        put(0, std::max(0, COLS - 1 - static_cast<int>(counter.size())), wide_utf8(counter));
        attroff(A_BOLD | COLOR_PAIR(session_.text_pair(COLOR_YELLOW)));

        // The reader's lines, each on a row of its own; a line wider than the terminal goes on on the
        // next row.
        const int x = x0 + text_column;
        const int width = std::max(1, COLS - x);
        const ArticlePage& page = pages[article_page_];
        int rows_needed = 0;
        for (const std::string& line : page) rows_needed += std::max(1, (static_cast<int>(line.size()) + width - 1) / width);
        int y = rows_needed <= LINES - 3 ? 2 : 1;
        // The terminal's cursor goes to the page's first line, or to the hit shown, where a screen
        // reader reads from.
        int cursor_y = y, cursor_x = x;
        for (std::size_t i = 0; i < page.size() && y < LINES - 1; ++i) {
            const std::wstring line = wide(page[i]);
            for (std::size_t at = 0; (at < line.size() || at == 0) && y < LINES - 1; at += static_cast<std::size_t>(width), ++y) {
                put(y, x, line.substr(at, static_cast<std::size_t>(width)));
                if (highlight_ && highlight_->page == article_page_ && highlight_->line == i) {
                    const std::size_t from = std::max(highlight_->column, at);
                    const std::size_t to = std::min(highlight_->column + hit_length_, at + static_cast<std::size_t>(width));
                    if (from < to) {
                        attron(A_REVERSE);
                        put(y, x + static_cast<int>(from - at), line.substr(from, to - from));
                        attroff(A_REVERSE);
                        if (from == highlight_->column) {
                            cursor_y = y;
                            cursor_x = x + static_cast<int>(from - at);
                        }
                    }
                }
            }
        }
        key_line("\u2190\u2192 PgUp PgDn page  Esc back  / find  n next  s save");
        move(cursor_y, cursor_x);
    }

    void draw_picture() {
        const data::MenuEntry& e = entry(picture_entry_);
        const int rows = LINES - 1;
        if (session_.picture_colours() == PictureColours::none || !picture_) {
            const std::string line = "This terminal has " + std::to_string(session_.colours()) +
                                     " colours, too few for a picture; s saves it as " +
                                     rules::save_file_name(e.kind, picture_entry_).value_or("a file") + ".";
            // Most terminals show more colours than a plain TERM=xterm says: name the settings that tell.
            const std::string fix = "TERM=xterm-256color or COLORTERM=truecolor shows it, where the terminal has them.";
            const std::wstring first = wide_utf8(line), second = wide_utf8(fix);
            put(rows / 2, std::max(0, (COLS - static_cast<int>(first.size())) / 2), first);
            if (session_.colours() < 256) put(rows / 2 + 1, std::max(0, (COLS - static_cast<int>(second.size())) / 2), second);
        } else {
            const CellBox box = letterbox_4_3(COLS, rows);
            const std::vector<HalfBlockCell> cells = half_block_cells(*picture_, box.columns, box.rows);
            session_.forget_picture_pairs();
            for (int r = 0; r < box.rows; ++r) {
                for (int c = 0; c < box.columns; ++c) {
                    const HalfBlockCell& cell = cells[static_cast<std::size_t>(r * box.columns + c)];
                    int pair = session_.rgb_pair(cell.upper, cell.lower);
                    cchar_t glyph{};
                    const wchar_t upper_half[] = {L'\u2580', L'\0'};
                    setcchar(&glyph, upper_half, A_NORMAL, 0, &pair);
                    mvadd_wch(box.row + r, box.column + c, &glyph);
                }
            }
        }
        key_line(rules::trimmed_title_glyphs(e) + "   Esc back  s save");
    }

    const data::IssueTables& tables_;
    IssueArchive& archive_;
    platform::Platform& pc_;
    StartFailureQuery last_start_failure_;
    TerminalSession session_;
    bool input_ended_ = false;

    View view_ = View::menu;
    std::size_t page_ = 0;
    // Empty when the current page has nothing to open.
    std::optional<std::size_t> selected_row_;
    std::size_t article_entry_ = 0;
    // Counted from 0; open sets it to 0 and the key handler keeps it below the number of pages.
    std::size_t article_page_ = 0;
    std::size_t picture_entry_ = 0;
    std::optional<RgbPicture> picture_;
    // Keyed by entry number and filled by pages_of; nothing is removed while the reader runs.
    std::map<std::size_t, std::vector<ArticlePage>> article_pages_;
    std::string status_;

    // The last word searched for, as typed, for the messages; empty until the first search.
    std::string searched_;
    std::vector<SearchHit> hits_;
    // An index into hits_, meaningful only while that is not empty.
    std::size_t hit_ = 0;
    std::size_t hit_length_ = 0;
    // The hit to mark in the open article; cleared when another entry is opened or the article is
    // closed.
    std::optional<SearchHit> highlight_;
};

}  // namespace

ScreenReaderEnd run_screen_reader(const data::IssueTables& tables, IssueArchive& archive, platform::Platform& pc,
                                  StartFailureQuery last_start_failure) {
    try {
        ScreenReader reader(tables, archive, pc, std::move(last_start_failure));
        return reader.run();
    } catch (const platform::CloseRequested&) {
        // SIGINT or SIGTERM while the attached program ran: it has been ended, and so is the reader.
        return ScreenReaderEnd::quit;
    }
}

}  // namespace vx::character_reader
