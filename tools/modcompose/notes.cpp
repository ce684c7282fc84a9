/*
 * Converts between note names and numbers that count semitones from C-1, which is 0.
 * read_note_token first checks a word's shape, then its name, then its octave, so callers can tell
 * a misspelt note from one out of range.
 */
#include "notes.h"

#include <cctype>

namespace vx::modcompose {

namespace {

// The index is the semitone within the octave, which both functions rely on.
constexpr std::array<std::string_view, 12> names{"C-", "C#", "D-", "D#", "E-", "F-",
                                                  "F#", "G-", "G#", "A-", "A#", "B-"};

}  // namespace

NoteToken read_note_token(std::string_view token) {
    if (token.size() != 3 || !std::isalpha(static_cast<unsigned char>(token[0])) ||
        (token[1] != '-' && token[1] != '#') || !std::isdigit(static_cast<unsigned char>(token[2]))) {
        return {};
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    for (int step = 0; step < 12; ++step) {
        if (names[step][0] == letter && names[step][1] == token[1]) {
            const int octave = token[2] - '0';
            if (octave < 1 || octave > 3) {
                return {NoteTokenKind::out_of_range, 0};
            }
            // "C#2" gives (2 - 1) * 12 + 1 = 13.
            return {NoteTokenKind::note, (octave - 1) * 12 + step};
        }
    }
    // Shaped like a note but not in the table, such as "H-2" or "E#2".
    return {NoteTokenKind::bad_note, 0};
}

std::string note_name(int note) {
    // 13 takes names[1] and '1' + 1, giving "C#2" again.
    return std::string(names.at(note % 12)) + static_cast<char>('1' + note / 12);
}

}  // namespace vx::modcompose
