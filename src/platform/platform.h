// The platform: what DOS, the BIOS, the VGA, the keyboard, the mouse driver, the SVGA display kit, the
// command interpreter and the module-player kit were to the reader. The program above this layer calls
// only these operations; it never sees SDL, a terminal or the operating system (plain file access in the
// current folder excepted).
//
// One Platform object is one virtual PC: a virtual VGA (text mode 3, mode 13h, the 640x480x256 screen
// behind a 64 KB window, the DAC, refresh on/off, a retrace clock), a keyboard, a mouse driver and the
// kits. Everything that differs between a real window, a terminal and a scripted headless run sits
// behind a Backend (backend.h); the semantics of every call here are the same on all of them.
//
// Threading: every operation is called on the program's one thread. Only the module player's two
// shared words (module_player.h) are touched by the audio thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "common/event_trace_sink.h"
#include "platform/input.h"
#include "platform/key_navigation.h"
#include "platform/module_player.h"
#include "platform/start_answers.h"
#include "platform/mouse_driver.h"
#include "platform/trace.h"
#include "platform/vga/vga.h"

namespace vx::platform {

class Backend;

// Thrown by exit_process and caught once at the program's entry point, which returns `code` from the
// process. Unwinding (instead of exit()) lets every object close its files.
struct ProcessExit {
    int code;
};

// Thrown once when the user closes the window or the process gets SIGINT/SIGTERM. The program's entry
// point decides what that means in the phase it is in (see shell/). Later calls do not throw again.
struct CloseRequested {};

class Platform : public EventTraceSink {
public:
    // `backend` must outlive the Platform. `trace` may be null.
    Platform(Backend& backend, TraceSink* trace);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // ---- Video BIOS -------------------------------------------------------------------------------
    // Mode 3, 80x25 colour text: clears the text screen (blanks, attribute 7), cursor to row 0,
    // column 0, refresh on. The retrace clock runs at 70 Hz.
    void set_text_mode();
    // Mode 13h, 320x200x256: one block of 64,000 bytes at the start of video_window(), cleared to 0;
    // refresh on; 70 Hz.
    void set_mode_13h();
    // Display-combination query (int 10h, AX=1A00h): true when the BIOS answers 1Ah in AL, that is
    // when there is a VGA. False on a machine without a display (the terminal text screen).
    bool query_display_combination();
    // Video refresh (int 10h, AH=12h, BL=36h). While off the display shows black; memory and the DAC
    // are written as usual.
    void set_refresh(bool on);

    // ---- DOS and the keyboard ---------------------------------------------------------------------
    // DOS string output (int 21h, AH=09h): writes the bytes up to (not including) the first '$' to the
    // text screen with TTY semantics: CR to column 0, LF one row down (scrolling at the bottom); every
    // other byte is a character of the font, written with attribute 7.
    void dos_print(std::string_view text);
    // BIOS key read (int 16h, AH=00h): waits for a key and returns its character code (0 for keys
    // without one). Keys are not echoed.
    std::uint8_t bios_read_key();
    // The keyboard controller's data port 0x60: the last scan code the keyboard sent (a press code,
    // or the release code with bit 7 set: Esc is 0x01 / 0x81). Reading it takes nothing out of the
    // BIOS buffer. A read that sees no change waits for the next frame, so a busy loop over it does
    // not spin.
    std::uint8_t read_keyboard_port();
    // End the process (int 21h, AH=4Ch). Throws ProcessExit.
    [[noreturn]] void exit_process(int code);
    // The one line on standard error that says why the program ends; the backend decides when it is
    // written (after the last text screen) and whether it is also shown (a message box).
    void report_error(std::string_view line);

    // ---- VGA ports -------------------------------------------------------------------------------
    void dac_set_write_index(std::uint8_t index);  // port 0x3C8
    void dac_set_read_index(std::uint8_t index);   // port 0x3C7
    void dac_write(std::uint8_t value);            // port 0x3C9, out: red, green, blue, next entry
    std::uint8_t dac_read();                       // port 0x3C9, in
    // Waits for the start of the next vertical retrace (bit 3 of port 0x3DA): one tick of the
    // retrace clock of the mode on screen (70 Hz in text mode and 13h, 60 Hz in 640x480).
    void wait_retrace();

    // ---- Mouse driver (int 33h), positions in driver units --------------------------------------
    bool mouse_reset();  // function 0: false when no mouse is installed
    void mouse_show();   // function 1
    void mouse_hide();   // function 2
    // Function 3. A read that sees nothing new since the previous read blocks until the next frame
    // is due (or until input arrives): a loop over it costs next to no CPU. When, since the previous
    // read, nothing was drawn and nothing else was timed (no retrace wait, no port or player poll),
    // the backend may block until input arrives (Backend::wait_for_input).
    MouseState mouse_read();
    void mouse_set_position(int x, int y);             // function 4, clamped into the ranges
    void mouse_set_horizontal_range(int min, int max); // function 7
    void mouse_set_vertical_range(int min, int max);   // function 8

    // ---- SVGA display kit ----------------------------------------------------------------------
    // The platform's display set-up, in text mode: what the backend detected, then the menu
    // "Choose a display:" of one key each (0-9, A-L). ESC sets text mode and ends the process with
    // exit code 0 (ProcessExit) before any graphics mode is set.
    void choose_display_card();
    // 1 = 640x400, 2 = 640x480, 3 = 800x600; every other value 640x480. This program asks only for 2;
    // all codes give the 640x480x256 screen here. Bank 0 in the window, screen cleared, refresh on,
    // 60 Hz.
    void set_display_mode(int mode_code);
    // The 64 KB window shows screen bytes bank * 65536 .. bank * 65536 + 65535 afterwards.
    void set_display_bank(std::uint8_t bank);
    // Segment A000h: in 640x480 the window onto the selected bank, in 13h the 64,000-byte screen.
    // Bank 4 holds only 45,056 bytes of the screen; bytes past the screen's end are kept but never
    // shown.
    // Taking it counts as a write to the screen: it is for writes before the next wait.
    std::span<std::uint8_t, Vga::window_size> video_window();

    // ---- Command interpreter -------------------------------------------------------------------
    // Runs the command line in `command_tail` (length byte, text, CR) and returns when it has finished.
    // Its first word is a program in the current folder, started directly (never through a shell),
    // with the remaining words as its arguments. Its result is not reported.
    void run_command(std::span<const std::uint8_t, 33> command_tail);

    // ---- Module-player kit (module_player.h); every entry is traced ----------------------------
    void player_setup();
    void player_prepare();
    bool player_load(const std::string& file_name);  // false: the file cannot be opened
    void player_volume(std::uint16_t volume);         // 0..64, at once
    void player_start();
    std::uint16_t player_position();                  // 1-based song position
    void player_stop();
    void player_release();

    // ---- Notes for the user beside the screen ---------------------------------------------------
    // The program has saved the file `name` in the current folder at the user's request: the
    // backend says which file and where (a window in its title). Changes nothing the program sees.
    void report_saved_file(const std::string& name);
    // The program shows readable text: `page` what the screen shows of it, `whole` the document it
    // belongs to, both UTF-8 with a line each; empty when no such text is shown. A window copies them
    // on request (Ctrl+C, Ctrl+Shift+C). Changes nothing the program sees.
    // The menu page and the picture are told as well, for a screen reader's text of the screen:
    // `menu_rows` each row's title (UTF-8) by its place in KeyClickMap::rows, empty for a row that opens
    // nothing; `picture` the title of the picture shown. Each call replaces what was told before.
    struct ShownText {
        std::string page;
        std::string whole;
        std::vector<std::string> menu_rows;
        std::string picture;
    };
    void set_shown_text(std::string page, std::string whole) { shown_text_ = {std::move(page), std::move(whole), {}, {}}; }
    void set_shown_menu(std::vector<std::string> rows) { shown_text_ = {{}, {}, std::move(rows), {}}; }
    void set_shown_picture(std::string title) { shown_text_ = {{}, {}, {}, std::move(title)}; }
    const ShownText& shown_text() const { return shown_text_; }

    // ---- For backends, tests and vxplay ---------------------------------------------------------
    const Vga& vga() const { return vga_; }
    Vga& vga() { return vga_; }
    const MouseDriver& mouse() const { return mouse_; }
    ModulePlayer& module_player() { return *player_; }
    InputState& input() { return input_; }
    // Retrace ticks since the platform was made; also the frame number of the trace.
    std::uint64_t tick_count() const { return tick_count_; }
    TraceSink* trace() { return trace_; }
    void trace_event(std::string_view line) override;

    // Keys and the wheel on the graphics screens (key_navigation.h): the front hands over where its
    // screens take clicks, once before the run. Without it keys in graphics mode go to the BIOS buffer.
    void set_key_click_map(const KeyClickMap& map);
    const std::optional<KeyClickMap>& key_click_map() const { return key_navigation_.map(); }
    // The menu rows the row keys stop at: the front hands them over whenever it draws a menu page.
    // Changes nothing the program sees.
    void set_key_rows(const KeyRows& rows) { key_navigation_.set_rows(rows); }
    // A key's click is pressed and the program has not yet seen its release.
    bool key_click_in_progress() const { return key_navigation_.click_in_progress(); }

    // Start-up answers (start_answers.h), handed in once before the run.
    void set_start_answers(const StartAnswers& answers);
    // Which keys answer a question; the question ignores every other key.
    using AnswerKeys = std::function<bool(std::uint8_t)>;
    // A question of the platform's own dialogues begins (the sound set-up, the display set-up); the
    // first key read of the run belongs to the music question (i or n). A remembered answer that
    // `takes` refuses is not offered for Enter, and only a key it takes is kept as the answer.
    void begin_question(Question question, AnswerKeys takes);
    // The platform's dialogue has asked its last question: keys read now answer none.
    void end_question();
    // The key that answered each question this run: the last one read while it was asked that the
    // question takes.
    const std::array<std::optional<std::uint8_t>, question_count>& answered() const { return answered_; }

    // An input point: moves what the backend has into input() and delivers a close request (the
    // window's, or SIGINT/SIGTERM) as CloseRequested. The command runners call it while a program runs.
    void pump_input(InputPoint point);

private:
    void wait_for_next_tick();
    void on_tick();
    void deliver_close_if_requested();
    void set_mode(VideoMode mode, std::string_view name);
    void print_line(std::string_view text);

    Backend& backend_;
    TraceSink* trace_;
    Vga vga_;
    MouseDriver mouse_;
    InputState input_;
    std::unique_ptr<ModulePlayer> player_;
    std::uint64_t tick_count_ = 0;
    // The retrace clock: ticks at tick_origin_us_ + n * 1e6 / hz, restarted at every mode set.
    std::uint64_t tick_origin_us_ = 0;
    std::uint64_t ticks_since_origin_ = 0;
    std::uint64_t dac_writes_this_frame_ = 0;
    std::uint64_t input_generation_seen_by_mouse_ = 0;
    std::uint64_t input_generation_seen_by_port_ = 0;
    // What the previous mouse read left: the VGA's write generation, and whether anything timed
    // (a retrace wait, a poll of the keyboard port or of the player) has happened since.
    std::uint64_t vga_generation_at_mouse_read_ = 0;
    bool timed_since_mouse_read_ = true;
    bool close_delivered_ = false;
    ShownText shown_text_;
    int closed_by_signal_ = 0;  // the signal whose quit request was delivered, or 0

    void show_remembered_answer();

    KeyNavigation key_navigation_;
    StartAnswers start_answers_;
    std::optional<Question> question_ = Question::music;
    AnswerKeys question_takes_ = [](std::uint8_t key) { return key == 'i' || key == 'I' || key == 'n' || key == 'N'; };
    bool given_answer_typed_ = false;
    std::array<std::optional<std::uint8_t>, question_count> answered_{};
    std::uint64_t pointer_moves_by_program_ = 0;
};

}  // namespace vx::platform
