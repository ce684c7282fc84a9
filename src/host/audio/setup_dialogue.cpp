#include "host/audio/setup_dialogue.h"

#include <algorithm>

#include "platform/platform.h"

namespace vx::platform::audio {

namespace {

constexpr std::size_t screen_columns = 80;

std::string shown_on_text_screen(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, screen_columns - 1)) {
        const auto byte = static_cast<unsigned char>(c);
        out += (byte < 0x20 || byte >= 0x7F || c == '$') ? '?' : c;
    }
    return out;
}

// Waits for a key '0' + first .. '0' + last and returns its digit.
std::size_t read_digit(Platform& pc, Question question, std::size_t first, std::size_t last) {
    const auto takes = [first, last](std::uint8_t key) {
        return key >= '0' + first && key <= '0' + last;
    };
    pc.begin_question(question, takes);
    for (;;) {
        const std::uint8_t key = pc.bios_read_key();
        if (takes(key)) return static_cast<std::size_t>(key - '0');
    }
}

void print_choice(Platform& pc, std::size_t key, std::string_view label) {
    print_setup_line(pc, "  " + std::string(1, static_cast<char>('0' + key)) + "  " + std::string(label));
}

}  // namespace

void print_setup_line(Platform& pc, std::string_view text) {
    pc.dos_print("\r\n" + shown_on_text_screen(text) + "$");
}

void print_setup_text(Platform& pc, std::string_view text) {
    // Words to lines of at most 79 columns, so that nothing is cut at the screen's edge; a word
    // longer than a line is broken where the line ends.
    constexpr std::size_t width = screen_columns - 1;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end;
        while (!word.empty()) {
            const std::size_t room = line.empty() ? width : width - line.size() - 1;
            if (word.size() <= room) {
                line += (line.empty() ? "" : " ") + std::string(word);
                word = {};
            } else if (line.empty()) {
                line = std::string(word.substr(0, width));
                word.remove_prefix(width);
            }
            if (!word.empty() || line.size() == width) {
                print_setup_line(pc, line);
                line.clear();
            }
        }
    }
    if (!line.empty()) print_setup_line(pc, line);
}

SetupAnswers ask_setup(Platform& pc, const std::vector<std::string>& output_names) {
    SetupAnswers answers;
    const std::size_t listed = std::min(output_names.size(), max_listed_outputs);

    pc.dos_print("Module player set-up$");
    print_setup_line(pc, "");
    print_setup_line(pc, "Sound output:");
    for (std::size_t i = 0; i < listed; ++i) print_choice(pc, i + 1, output_names[i]);
    print_choice(pc, 0, "no sound");
    const std::size_t output_key = read_digit(pc, Question::sound_output, 0, listed);
    if (output_key != 0) answers.output = output_key - 1;
    print_setup_line(pc, "");

    print_setup_line(pc, "Replay rate:");
    for (std::size_t i = 0; i < replay_rates_hz.size(); ++i) {
        const int hz = replay_rates_hz[i];
        print_choice(pc, i + 1, std::to_string(hz / 1000) + "," + std::to_string(hz % 1000 + 1000).substr(1) + " Hz");
    }
    answers.settings.sample_rate_hz = replay_rates_hz[read_digit(pc, Question::replay_rate, 1, replay_rates_hz.size()) - 1];
    print_setup_line(pc, "");

    print_setup_line(pc, "Replay style:");
    for (std::size_t i = 0; i < replay_styles.size(); ++i) print_choice(pc, i + 1, replay_styles[i].label);
    answers.settings.style = replay_styles[read_digit(pc, Question::replay_style, 1, replay_styles.size()) - 1].style;
    pc.end_question();
    return answers;
}

}  // namespace vx::platform::audio
