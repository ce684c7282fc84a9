#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/signals.h"

namespace vx::platform {

namespace {

// A trace-friendly rendering of text the program prints: control bytes as escapes.
std::string escaped(std::string_view text) {
    // Bytes 0x20 to 0x7E pass unchanged; byte 0x1B, for example, becomes the four characters \x1b.
    // The cast to unsigned makes bytes from 0x80 up compare as large values whatever the
    // signedness of char.
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r') out += "\\r";
        else if (byte == '\n') out += "\\n";
        else if (byte < 0x20 || byte >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else out += c;
    }
    return out;
}

// Key of the display set-up menu for choice `index`: 0-9, then A-L.
char choice_key(std::size_t index) {
    // Index 9 gives '9', 10 gives 'A' and 21 gives 'L', the last key choice_index accepts.
    return index < 10 ? static_cast<char>('0' + index) : static_cast<char>('A' + (index - 10));
}

// The choice a key of that menu stands for; 22 or more for a key that stands for none.
std::size_t choice_index(std::uint8_t key) {
    // The inverse of choice_key, with small letters accepted too: 'b' and 'B' both give 11.
    // Callers must still compare the result with the number of choices on offer.
    if (key >= '0' && key <= '9') return static_cast<std::size_t>(key - '0');
    if (key >= 'A' && key <= 'L') return static_cast<std::size_t>(key - 'A' + 10);
    if (key >= 'a' && key <= 'l') return static_cast<std::size_t>(key - 'a' + 10);
    return 22;
}

}  // namespace

void Backend::report_error(std::string_view line) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

Platform::Platform(Backend& backend, TraceSink* trace)
    : backend_(backend), trace_(trace), mouse_(backend.has_mouse()), player_(backend.make_module_player()) {
    tick_origin_us_ = backend_.now_us();
}

// The backend is told in the destructor's body, while every member it may look at through *this
// still exists.
Platform::~Platform() { backend_.on_shutdown(*this); }

void Platform::trace_event(std::string_view line) {
    if (trace_ != nullptr) trace_->line(tick_count_, line);
}

// ---- time ------------------------------------------------------------------------------------------

void Platform::wait_for_next_tick() {
    // The deadline is computed from the clock's origin rather than from the previous tick, so the
    // rounding of the division does not add up: at 70 Hz the ticks fall at 14285, 28571 and 42857
    // microseconds, where adding a rounded period would drift.
    const std::uint64_t hz = static_cast<std::uint64_t>(vga_.retrace_hz());
    const std::uint64_t period = 1'000'000 / hz;
    const std::uint64_t deadline = tick_origin_us_ + (ticks_since_origin_ + 1) * 1'000'000 / hz;
    std::uint64_t now = backend_.now_us();
    // The clock is read again after each wait, so a wait that ends early only takes in input and
    // goes on to the same deadline.
    while (now < deadline) {
        backend_.wait_until(deadline);
        backend_.poll_input(*this, InputPoint::waiting);
        now = backend_.now_us();
    }
    ++ticks_since_origin_;
    // Far behind (the machine was busy): the next retrace is the next one from now, not a burst of
    // the missed ones.
    if (now > deadline + period) {
        // Being late by up to one period keeps the old time grid, and the next tick comes
        // correspondingly sooner; only beyond that does the grid start afresh.
        tick_origin_us_ = now;
        ticks_since_origin_ = 0;
    }
    // Unlike ticks_since_origin_, this count is never set back, and it goes up before on_tick so
    // that the trace line there carries the new number.
    ++tick_count_;
    on_tick();
}

void Platform::on_tick() {
    // A palette load can be hundreds of port writes, so the trace gets one total per frame, and
    // none for a frame without writes.
    if (dac_writes_this_frame_ != 0) {
        trace_event("dac " + std::to_string(dac_writes_this_frame_) + " writes");
        dac_writes_this_frame_ = 0;
    }
    backend_.on_tick(*this);
}

void Platform::wait_retrace() {
    // Tells the next mouse_read that the program is pacing itself by time, so it must not block
    // until input arrives.
    timed_since_mouse_read_ = true;
    wait_for_next_tick();
}

// ---- input -----------------------------------------------------------------------------------------

void Platform::set_key_click_map(const KeyClickMap& map) {
    key_navigation_.set_map(map);
    // set_mode works out the same flag, so the map may be handed over before or after the graphics
    // mode is set.
    input_.keys_become_clicks = vga_.mode() == VideoMode::svga_640x480 && mouse_.installed();
}

void Platform::pump_input(InputPoint point) {
    // The backend is polled first, so that key navigation works on fresh keys and the close check
    // at the end sees a request that arrived in this very poll.
    backend_.poll_input(*this, point);
    if (point == InputPoint::mouse_read && input_.keys_become_clicks) {
        key_navigation_.at_mouse_read(input_, pointer_moves_by_program_);
    }
    // A signal counts only if no close request is pending yet: after a window close,
    // closed_by_signal_ stays 0 and the exit code is left alone.
    if (quit_signal_received() && !input_.close_requested) {
        input_.request_close();
        closed_by_signal_ = quit_signal_number();
    }
    deliver_close_if_requested();
}

void Platform::deliver_close_if_requested() {
    // The flag is set before the throw, so input calls made while the program winds down go
    // through normally although close_requested is still set.
    if (input_.close_requested && !close_delivered_) {
        close_delivered_ = true;
        trace_event("close requested");
        throw CloseRequested{};
    }
}

// ---- start-up answers ------------------------------------------------------------------------------

void Platform::set_start_answers(const StartAnswers& answers) {
    start_answers_ = answers;
    show_remembered_answer();
}

void Platform::begin_question(Question question, AnswerKeys takes) {
    question_ = question;
    question_takes_ = std::move(takes);
    given_answer_typed_ = false;
    show_remembered_answer();
}

void Platform::end_question() {
    question_.reset();
    show_remembered_answer();
}

void Platform::show_remembered_answer() {
    std::string note;
    if (question_) {
        if (const auto key = start_answers_.remembered[index_of(*question_)]; key && question_takes_(*key)) {
            note = std::string("Enter: ") + static_cast<char>(std::toupper(*key));
            if (*question_ == Question::display_choice) {
                const std::vector<std::string> choices = backend_.display_choices();
                const std::size_t index = choice_index(*key);
                if (index < choices.size()) note += " (" + choices[index] + ")";
            }
            note += ", as last time";
        }
    }
    if (!note.empty()) trace_event("note " + note);
    backend_.show_note(note);
}

void Platform::report_saved_file(const std::string& name) {
    std::error_code error;
    // This overload reports failure through the error code instead of throwing; the note then
    // names the folder as ".".
    const std::filesystem::path folder = std::filesystem::current_path(error);
    backend_.show_note(name + " saved in " + (error ? std::string(".") : folder.string()));
}

std::uint8_t Platform::bios_read_key() {
    for (;;) {
        std::optional<std::uint8_t> key;
        if (question_ && !given_answer_typed_ && start_answers_.given[index_of(*question_)]) {
            given_answer_typed_ = true;
            key = start_answers_.given[index_of(*question_)];
            trace_event("answer given");
        } else {
            pump_input(InputPoint::key_read);
            if (!input_.bios_keys.empty()) {
                key = input_.bios_keys.front();
                input_.bios_keys.pop_front();
                if (*key == '\r' && question_) {
                    if (const auto remembered = start_answers_.remembered[index_of(*question_)];
                        remembered && question_takes_(*remembered)) {
                        key = remembered;
                        trace_event("answer remembered");
                    }
                }
            }
        }
        if (key) {
            if (question_ && question_takes_(*key)) answered_[index_of(*question_)] = *key;
            trace_event("key " + escaped(std::string(1, static_cast<char>(*key))));
            return *key;
        }
        wait_for_next_tick();
    }
}

std::uint8_t Platform::read_keyboard_port() {
    timed_since_mouse_read_ = true;
    pump_input(InputPoint::keyboard_port_read);
    // At most one frame is waited: if nothing arrives in it, the same scan code is returned again
    // and the caller's loop goes on.
    if (input_.generation == input_generation_seen_by_port_) {
        wait_for_next_tick();
        pump_input(InputPoint::keyboard_port_read);
    }
    input_generation_seen_by_port_ = input_.generation;
    return input_.keyboard_port;
}

// ---- video BIOS and the display kit -------------------------------------------------------------

void Platform::set_mode(VideoMode mode, std::string_view name) {
    // The VGA switches first because the retrace rate is read from it. The clock then restarts
    // from now, so the first tick in the new mode is due one full period later, not at a time
    // worked out with the old rate.
    vga_.set_mode(mode);
    key_navigation_.reset(input_);
    // Keys act as clicks only in 640x480, with a click map set and a mouse installed; otherwise
    // they stay ordinary keys.
    input_.keys_become_clicks = mode == VideoMode::svga_640x480 && key_navigation_.has_map() && mouse_.installed();
    tick_origin_us_ = backend_.now_us();
    ticks_since_origin_ = 0;
    trace_event("mode " + std::string(name));
}

void Platform::set_text_mode() { set_mode(VideoMode::text_80x25, "text"); }

void Platform::set_mode_13h() { set_mode(VideoMode::mode_13h, "320x200"); }

bool Platform::query_display_combination() {
    const bool vga = backend_.has_display();
    trace_event(vga ? "display combination: vga" : "display combination: none");
    return vga;
}

void Platform::set_refresh(bool on) {
    vga_.set_refresh(on);
    trace_event(on ? "refresh on" : "refresh off");
}

void Platform::print_line(std::string_view text) {
    // Unlike dos_print, this writes '$' as a character and ends the line itself.
    for (const char c : text) vga_.tty_write(static_cast<std::uint8_t>(c));
    vga_.tty_write('\r');
    vga_.tty_write('\n');
}

void Platform::choose_display_card() {
    set_text_mode();
    const DisplayInfo info = backend_.display_info();
    const std::vector<std::string> choices = backend_.display_choices();
    begin_question(Question::display_choice,
                   [listed = std::min<std::size_t>(choices.size(), 22)](std::uint8_t key) { return choice_index(key) < listed; });
    print_line("Display set-up");
    print_line("");
    print_line("Video driver: " + info.video_driver);
    print_line("Desktop: " + std::to_string(info.desktop_width) + "x" + std::to_string(info.desktop_height) + ", " +
               (info.refresh_hz > 0 ? std::to_string(info.refresh_hz) + " Hz" : std::string("refresh rate unknown")));
    print_line("");
    print_line("Choose a display:");
    print_line("");
    for (std::size_t i = 0; i < choices.size() && i < 22; ++i) {
        print_line(std::string("  ") + choice_key(i) + "  " + choices[i]);
    }
    print_line("");
    print_line("ESC  quit");
    for (;;) {
        const std::uint8_t key = bios_read_key();
        if (key == 27) {
            set_text_mode();
            exit_process(0);
        }
        const std::size_t index = choice_index(key);
        if (index < choices.size() && index < 22) {
            trace_event("display choice " + std::to_string(index) + ": " + choices[index]);
            question_.reset();
            show_remembered_answer();
            backend_.apply_display_choice(index);
            return;
        }
    }
}

void Platform::set_display_mode(int mode_code) {
    // The code reaches only the trace; the mode set is the same for every value.
    set_mode(VideoMode::svga_640x480, "640x480 (code " + std::to_string(mode_code) + ")");
}

void Platform::set_display_bank(std::uint8_t bank) {
    vga_.set_bank(bank);
    trace_event("bank " + std::to_string(bank));
}

std::span<std::uint8_t, Vga::window_size> Platform::video_window() {
    return std::span<std::uint8_t, Vga::window_size>(vga_.window(), Vga::window_size);
}

// ---- DOS -------------------------------------------------------------------------------------------

void Platform::dos_print(std::string_view text) {
    // Without a '$', find returns npos and substr then takes the whole text.
    const std::size_t end = text.find('$');
    const std::string_view shown = text.substr(0, end);
    trace_event("print \"" + escaped(shown) + "\"");
    for (const char c : shown) vga_.tty_write(static_cast<std::uint8_t>(c));
}

void Platform::report_error(std::string_view line) { backend_.report_error(line); }

void Platform::exit_process(int code) {
    // A quit asked for by a signal ends the orderly way too, but with the code that tells a script
    // it was the signal (143 for SIGTERM, 130 for SIGINT), not a user's quit.
    if (code == 0 && closed_by_signal_ != 0) code = 128 + closed_by_signal_;
    trace_event("exit " + std::to_string(code));
    throw ProcessExit{code};
}

// ---- DAC -------------------------------------------------------------------------------------------

void Platform::dac_set_write_index(std::uint8_t index) { vga_.dac_set_write_index(index); }
void Platform::dac_set_read_index(std::uint8_t index) { vga_.dac_set_read_index(index); }
void Platform::dac_write(std::uint8_t value) {
    vga_.dac_write(value);
    // Counts single bytes, so one complete colour adds three; on_tick reports the sum and clears
    // it.
    ++dac_writes_this_frame_;
}
std::uint8_t Platform::dac_read() { return vga_.dac_read(); }

// ---- mouse driver ----------------------------------------------------------------------------------

bool Platform::mouse_reset() {
    trace_event(mouse_.installed() ? "mouse reset" : "mouse reset: no mouse");
    // Without a mouse the driver state, the input position and the backend's pointer all stay
    // untouched.
    if (!mouse_.installed()) return false;
    mouse_.reset();
    // The count goes to key navigation at each mouse read, which lets it notice a move made by the
    // program rather than by the user.
    ++pointer_moves_by_program_;
    // mouse_read takes its position from input_, so the centre must be copied there too; otherwise
    // the next read would put the old position back.
    input_.pointer_x = mouse_.x();
    input_.pointer_y = mouse_.y();
    backend_.warp_pointer(mouse_.x(), mouse_.y());
    return true;
}

void Platform::mouse_show() {
    mouse_.show();
    trace_event("mouse show");
}

void Platform::mouse_hide() {
    mouse_.hide();
    trace_event("mouse hide");
}

MouseState Platform::mouse_read() {
    pump_input(InputPoint::mouse_read);
    // The generation stands for all input, so an unchanged one means this read would repeat the
    // last. The tick that follows, and the second pump, give new input a chance to arrive before
    // the answer is made up.
    if (input_.generation == input_generation_seen_by_mouse_) {
        // A loop over the mouse alone, with nothing drawn since its previous read: nothing changes
        // before the user does something.
        if (!timed_since_mouse_read_ && vga_.write_generation() == vga_generation_at_mouse_read_) {
            backend_.wait_for_input(*this);
        }
        wait_for_next_tick();
        pump_input(InputPoint::mouse_read);
    }
    // These marks are taken after the possible second pump, so input already returned by this read
    // does not count as new for the next one.
    input_generation_seen_by_mouse_ = input_.generation;
    vga_generation_at_mouse_read_ = vga_.write_generation();
    timed_since_mouse_read_ = false;
    // The check comes after the waiting, so a loop over an absent mouse is paced as well and reads
    // zeros.
    if (!mouse_.installed()) return {};
    // The driver follows the pointer, held inside its ranges.
    mouse_.set_position(input_.pointer_x, input_.pointer_y);
    return {input_.buttons, static_cast<std::uint16_t>(mouse_.x()), static_cast<std::uint16_t>(mouse_.y())};
}

void Platform::mouse_set_position(int x, int y) {
    mouse_.set_position(x, y);
    ++pointer_moves_by_program_;
    // The clamped position is passed on, not the arguments: with the default ranges, x = 700 puts
    // 639 into the input state and the backend's pointer.
    input_.pointer_x = mouse_.x();
    input_.pointer_y = mouse_.y();
    trace_event("mouse set position " + std::to_string(x) + " " + std::to_string(y) + " -> " +
                std::to_string(mouse_.x()) + " " + std::to_string(mouse_.y()));
    backend_.warp_pointer(mouse_.x(), mouse_.y());
}

void Platform::mouse_set_horizontal_range(int min, int max) {
    mouse_.set_horizontal_range(min, max);
    // A narrower range may have shifted the pointer, so the clamped x is written back for the next
    // mouse_read to start from.
    input_.pointer_x = mouse_.x();
    trace_event("mouse horizontal range " + std::to_string(min) + " " + std::to_string(max));
}

void Platform::mouse_set_vertical_range(int min, int max) {
    mouse_.set_vertical_range(min, max);
    input_.pointer_y = mouse_.y();
    trace_event("mouse vertical range " + std::to_string(min) + " " + std::to_string(max));
}

// ---- command interpreter ---------------------------------------------------------------------------

void Platform::run_command(std::span<const std::uint8_t, 33> command_tail) {
    // The length byte is limited to 31, so the last index read is 31 and stays inside the 33 bytes
    // even if the byte says 200.
    const std::size_t length = std::min<std::size_t>(command_tail[0], 31);
    std::vector<std::string> argv;
    std::string word;
    for (std::size_t i = 1; i <= length; ++i) {
        const char c = static_cast<char>(command_tail[i]);
        // Several separators in a row produce no empty words, since a word is stored only if it
        // has characters.
        if (c == ' ' || c == '\r' || c == '\0') {
            if (!word.empty()) argv.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    // Stores the last word when the counted text ends without a separator.
    if (!word.empty()) argv.push_back(std::move(word));
    std::string line;
    for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
    trace_event("run " + escaped(line));
    // A blank command line starts nothing and leaves waiting keys in place.
    if (argv.empty()) return;
    // Keys typed while the graphics screens read none (during the intro, the fades) are not the
    // program's: whatever the backend still holds is taken in and dropped with the rest.
    backend_.poll_input(*this, InputPoint::waiting);
    // Both queues are emptied after the poll and before the start, so the command begins with no
    // old keys, neither typed ones nor those meant as clicks.
    input_.bios_keys.clear();
    input_.click_keys.clear();
    backend_.run_command(*this, argv);
    trace_event("run ended");
}

// ---- module-player kit -----------------------------------------------------------------------------

void Platform::player_setup() {
    trace_event("player setup");
    // The player asks its questions through this same object, so its key reads pass through
    // bios_read_key and its start-up answers.
    player_->setup(*this);
}

void Platform::player_prepare() { player_->prepare(); }

bool Platform::player_load(const std::string& file_name) {
    // Traced after the call, unlike start, stop and release, because the line includes the result.
    const bool loaded = player_->load(file_name);
    trace_event("module load " + file_name + (loaded ? "" : ": cannot open"));
    return loaded;
}

void Platform::player_volume(std::uint16_t volume) {
    // An atomic store, so the audio thread can pick up the new value while it mixes.
    player_->volume.store(volume);
    trace_event("volume " + std::to_string(volume));
}

void Platform::player_start() {
    trace_event("module start");
    player_->start();
}

std::uint16_t Platform::player_position() {
    // The position advances without any input, so a loop that watches both player and mouse must
    // not be put to sleep until the user acts.
    timed_since_mouse_read_ = true;
    return player_->position.load();
}

void Platform::player_stop() {
    trace_event("module stop");
    player_->stop();
}

void Platform::player_release() {
    trace_event("module release");
    // Only passes the call on; silencing the module first is the caller's step, through
    // player_stop.
    player_->release();
}

}  // namespace vx::platform
