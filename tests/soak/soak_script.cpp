/*
 * Builds the click script by playing the reader in a small model: a random point is drawn,
 * classified into an input code, redrawn if that code is not permitted, then written to the script
 * and applied to the model. The model holds the current screen and menu page, and both the filter
 * and the closing click depend on it, so the text and the model must advance together, click by
 * click. If the model's transitions drift from the reader's, later rows are judged against the
 * wrong page and the script may not end on the menu.
 */
#include "soak_script.h"

#include <algorithm>
#include <random>

#include "shell/pointer_input.h"
#include "support/script_steps.h"

namespace vx::soak {

namespace {

using shell::InputCode;

constexpr const char* start =
    "key i\nkey 1\nkey 2\nkey 3\nkey 0\n"  // music, the first choice of each set-up question, display 0
    "esc-down\nesc-up\n"                   // Esc held: the intro ends after its fade-in
    "click 320 240\n";                     // the title picture
const std::string dos_button = test::steps::dos;

// The pointer's range: the driver's 0..1247 and 0..944 are halved into cursor pixels.
constexpr int cursor_max_x = 623;
// 1247 / 2 truncates to 623 and 944 / 2 is 472. Points drawn over the full 640x480 picture can lie
// beyond both, so code_at() clamps them before classifying.
constexpr int cursor_max_y = 472;

enum class Screen { menu, article, picture, credits, music_menu, save_mode };

struct Point {
    int x, y;
};

// Good for one run() only: the screen, the page and the random engine carry on from wherever the
// last click left them.
class Generator {
public:
    Generator(const data::IssueTables& issue, std::uint64_t seed) : issue_(issue), random_(seed) {}

    SoakScript run(int clicks) {
        SoakScript script;
        script.text = start;
        for (int i = 0; i < clicks; ++i) {
            // A refused point uses up random numbers but not a click, so the script still gets
            // exactly `clicks` random clicks.
            Point p = pick();
            while (!allowed(code_at(p))) p = pick();
            script.text += click(p);
            // The script keeps the unclamped point while the model uses the code of the clamped
            // one; the two agree as long as the reader limits its pointer to the same range.
            follow(code_at(p), script.visits);
        }
        // Back to the menu, whatever shows, then the DOS button.
        switch (screen_) {
            // Each closing click must match what follow() accepts as the way out: 160, 246 and 300
            // at y 450 fall in the button bands 144..176, 228..264 and 284..316 of pick(), and a
            // picture or the credits close on a click anywhere.
            case Screen::menu: break;
            case Screen::article: script.text += "click 160 450\n"; break;
            case Screen::picture:
            case Screen::credits: script.text += "click 320 240\n"; break;
            case Screen::music_menu: script.text += "click 246 450\n"; break;
            case Screen::save_mode: script.text += "click 300 450\n"; break;
        }
        script.text += dos_button;
        return script;
    }

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Biased to the buttons and the rows: 45 % a button, 40 % a menu row, 15 % anywhere.
    Point pick() {
        const int kind = uniform(0, 99);
        if (kind < 45) {
            static constexpr int button_x[][2] = {{24, 56}, {84, 116}, {144, 176}, {228, 264}, {284, 316}, {440, 620}};
            const auto& b = button_x[uniform(0, 5)];
            // Braces evaluate left to right, so x is drawn before y whatever the compiler;
            // function arguments would not promise that, and a seed could then give another
            // script.
            return {uniform(b[0], b[1]), uniform(432, 468)};
        }
        if (kind < 85) {
            const int row = uniform(0, 17);
            const bool right = uniform(0, 1) == 1;
            // Rows are 16 pixels high from y 112: row 0 covers 112..127 and row 17 covers
            // 384..399.
            return {right ? uniform(352, 607) : uniform(32, 287), 112 + 16 * row + uniform(0, 15)};
        }
        return {uniform(0, 639), uniform(0, 479)};
    }

    static InputCode code_at(Point p) {
        return shell::classify_click(std::min(p.x, cursor_max_x), std::min(p.y, cursor_max_y));
    }

    const data::MenuEntry& entry(int row) const {
        return issue_.menu_table[static_cast<std::size_t>(page_) * data::rows_per_page + static_cast<std::size_t>(row)];
    }

    // The DOS button is refused on every screen, since it would end the reader with clicks still
    // to come. Attachment rows are refused only on the menu, where a click would start the
    // program; in save mode they stay allowed and follow() does not count them as saves.
    bool allowed(InputCode code) const {
        if (code == shell::button_dos) return false;
        if (screen_ == Screen::menu && shell::is_menu_row(code)) {
            return entry(shell::menu_row_of(code)).kind != data::kind_attachment;
        }
        return true;
    }

    static std::string click(Point p) { return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

    void turn_page(InputCode code, ScreenVisits& visits) {
        // An arrow at the first or last page changes nothing and is not counted, which keeps page_
        // a valid index for entry().
        if (code == shell::button_left_arrow && page_ > 0) {
            --page_;
            ++visits.menu_pages;
        } else if (code == shell::button_right_arrow && page_ < static_cast<int>(data::menu_pages) - 1) {
            ++page_;
            ++visits.menu_pages;
        }
    }

    // What the reader does with the click: the screen it shows next.
    void follow(InputCode code, ScreenVisits& visits) {
        switch (screen_) {
            case Screen::menu:
                if (shell::is_menu_row(code)) {
                    const std::uint8_t kind = entry(shell::menu_row_of(code)).kind;
                    if (kind == data::kind_article) {
                        screen_ = Screen::article;
                        ++visits.articles;
                    } else if (kind == data::kind_picture) {
                        screen_ = Screen::picture;
                        ++visits.pictures;
                    }
                    // A row that is neither article nor picture leaves the menu showing.
                    return;
                }
                turn_page(code, visits);
                if (code == shell::button_headphones) {
                    screen_ = Screen::music_menu;
                    ++visits.music_menus;
                } else if (code == shell::button_floppy_disk) {
                    screen_ = Screen::save_mode;
                    ++visits.save_modes;
                } else if (code == shell::button_credits) {
                    screen_ = Screen::credits;
                    ++visits.credits;
                }
                return;
            case Screen::article:
                if (code == shell::button_up_arrow) screen_ = Screen::menu;
                return;
            case Screen::picture:
            case Screen::credits: screen_ = Screen::menu; return;
            case Screen::music_menu:
                if (code == shell::button_headphones) screen_ = Screen::menu;
                // Choosing a module line keeps the music menu open; only the headphones button
                // leaves it.
                if (code == shell::menu_row_code(4) || code == shell::menu_row_code(5) || code == shell::menu_row_code(6)) {
                    ++visits.module_lines;
                }
                return;
            case Screen::save_mode:
                if (shell::is_menu_row(code)) {
                    const std::uint8_t kind = entry(shell::menu_row_of(code)).kind;
                    if (kind == data::kind_article || kind == data::kind_picture) ++visits.saves;
                    return;
                }
                // Save mode turns the same page_ as the menu, so a page reached here is still the
                // current one after the floppy disk button leads back.
                turn_page(code, visits);
                if (code == shell::button_floppy_disk) screen_ = Screen::menu;
                return;
        }
    }

    // Held by reference, so the tables must outlive the generator; make_soak_script() uses it
    // within a single expression.
    const data::IssueTables& issue_;
    std::mt19937_64 random_;
    Screen screen_ = Screen::menu;
    int page_ = 0;
};

}  // namespace

SoakScript make_soak_script(const data::IssueTables& issue, int clicks, std::uint64_t seed) {
    return Generator(issue, seed).run(clicks);
}

}  // namespace vx::soak
