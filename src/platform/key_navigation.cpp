#include "platform/key_navigation.h"

#include <algorithm>

namespace vx::platform {

std::optional<KeyAction> key_action(std::uint8_t character, std::uint8_t scan_code) {
    switch (character) {
        case ' ': return KeyAction::next_page;
        case 27: case 8: return KeyAction::back;
        case 9: return KeyAction::other_column;
        case 13: return KeyAction::click_here;
        case 'm': case 'M': return KeyAction::music_menu;
        case 's': case 'S': return KeyAction::save_mode;
        case 'c': case 'C': return KeyAction::credits;
        case 17: return KeyAction::quit;  // Ctrl+Q
        case 0: break;
        default: return std::nullopt;  // other characters, also the keypad's digits with Num Lock
    }
    switch (scan_code) {
        case scan_page_down: case scan_right: return KeyAction::next_page;
        case scan_page_up: case scan_left: return KeyAction::previous_page;
        case scan_down: return KeyAction::next_row;
        case scan_up: return KeyAction::previous_row;
        default: return std::nullopt;
    }
}

void KeyNavigation::reset(InputState& input) {
    if (phase_ == Phase::pressed) input.set_buttons(input.buttons & ~1u);
    phase_ = Phase::idle;
    input.click_keys.clear();
}

void KeyNavigation::move_to_row(InputState& input, KeyAction action) const {
    if (rows_.none()) return;  // nothing on the page to open: the pointer stays
    const int x = input.pointer_x / 2, y = input.pointer_y / 2;
    int current = -1;
    for (int i = 0; i < menu_row_count; ++i) {
        if (map_->rows[static_cast<std::size_t>(i)].contains(x, y)) current = i;
    }
    constexpr int column = menu_row_count / 2;
    auto stops = [&](int row) { return rows_.test(static_cast<std::size_t>(row)); };
    int target = -1;
    if (action == KeyAction::next_row) {
        // Reading order, round the end: the left column top to bottom, then the right one.
        for (int step = 1; step <= menu_row_count && target < 0; ++step) {
            const int row = ((current < 0 ? -1 : current) + step + menu_row_count) % menu_row_count;
            if (stops(row)) target = row;
        }
    } else if (action == KeyAction::previous_row) {
        for (int step = 1; step <= menu_row_count && target < 0; ++step) {
            const int row = ((current < 0 ? menu_row_count : current) - step + menu_row_count) % menu_row_count;
            if (stops(row)) target = row;
        }
    } else {
        // The other column's row nearest to the same height (the upper one of two as near); from no
        // row the first row there is.
        const int height = current < 0 ? 0 : current % column;
        const int other_first = current < 0 || current >= column ? 0 : column;
        for (int distance = 0; distance < column && target < 0; ++distance) {
            for (const int h : {height - distance, height + distance}) {
                if (target < 0 && h >= 0 && h < column && stops(other_first + h)) target = other_first + h;
            }
        }
        if (target < 0 && current < 0) {
            for (int row = 0; row < menu_row_count && target < 0; ++row) {
                if (stops(row)) target = row;
            }
        }
        // Nothing to stop at in the other column (the music menu's lines are all on the left): Tab
        // goes on to the next row, so that it still moves over every row.
        for (int step = 1; step <= menu_row_count && target < 0; ++step) {
            const int row = (current + step + menu_row_count) % menu_row_count;
            if (stops(row)) target = row;
        }
    }
    // The pointer stands at the row's right end, in the cell after its title, so that the cursor
    // covers no letter of it.
    const HitRect& row = map_->rows[static_cast<std::size_t>(target)];
    input.move_pointer((row.right - 6) * 2, row.centre_y() * 2);
}

void KeyNavigation::start_click(InputState& input, int x, int y, std::uint64_t pointer_moves_by_program) {
    return_after_ = x != input.pointer_x || y != input.pointer_y;
    return_x_ = input.pointer_x;
    return_y_ = input.pointer_y;
    moves_at_click_ = pointer_moves_by_program;
    click_x_ = x;
    click_y_ = y;
    if (return_after_) input.move_pointer(x, y);
    input.set_buttons(input.buttons | 1u);
    phase_ = Phase::pressed;
}

void KeyNavigation::at_mouse_read(InputState& input, std::uint64_t pointer_moves_by_program) {
    if (phase_ == Phase::pressed) {
        // The previous read saw the press: release it, and put the pointer back where it stood unless
        // the program or the user has moved it since.
        const bool still_there = input.pointer_x == click_x_ && input.pointer_y == click_y_;
        input.set_buttons(input.buttons & ~1u);
        if (return_after_ && still_there && pointer_moves_by_program == moves_at_click_) {
            input.move_pointer(return_x_, return_y_);
        }
        phase_ = Phase::idle;
        // Keys typed since the press was read came while the screen was reading the pointer: they
        // stay, and the next read carries out the first of them.
        return;
    }
    while (!input.click_keys.empty()) {
        const KeyPress key = input.click_keys.front();
        input.click_keys.pop_front();
        const std::optional<KeyAction> action = key_action(key.character, key.scan_code);
        if (!action || !map_) continue;
        const HitRect* button = nullptr;
        switch (*action) {
            case KeyAction::next_row: case KeyAction::previous_row: case KeyAction::other_column:
                move_to_row(input, *action);
                continue;
            case KeyAction::click_here:
                start_click(input, input.pointer_x, input.pointer_y, pointer_moves_by_program);
                break;
            case KeyAction::previous_page: button = &map_->previous_page; break;
            case KeyAction::next_page: button = &map_->next_page; break;
            case KeyAction::back: button = &map_->back; break;
            case KeyAction::music_menu: button = &map_->music_menu; break;
            case KeyAction::save_mode: button = &map_->save_mode; break;
            case KeyAction::credits: button = &map_->credits; break;
            case KeyAction::quit: button = &map_->quit; break;
        }
        if (button != nullptr) start_click(input, button->centre_x() * 2, button->centre_y() * 2, pointer_moves_by_program);
        // Repeats of this key typed before its click was taken are dropped, so a key held through a busy
        // screen clicks once, as a held button would; other keys wait for the reads after this click.
        const auto repeats = std::remove_if(input.click_keys.begin(), input.click_keys.end(), [&](const KeyPress& other) {
            return other.character == key.character && other.scan_code == key.scan_code;
        });
        input.click_keys.erase(repeats, input.click_keys.end());
        return;
    }
}

}  // namespace vx::platform
