// Tracker note names and the Amiga period table of ProTracker (finetune 0).
//
// Notes are numbered 0 (C-1) to 35 (B-3), the three octaves ProTracker can store. A period is the
// Amiga's sample-step divider: a sample plays at amiga_clock_hz / period samples per second.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx::modcompose {

inline constexpr int note_count = 36;
inline constexpr int note_c2 = 12;               // C-2, the note a sample is usually tuned to
inline constexpr double amiga_clock_hz = 3546895.0;  // PAL colour clock / 2

inline constexpr std::array<std::uint16_t, note_count> amiga_periods{
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1 .. B-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2 .. B-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3 .. B-3
};

// Playback rate of a sample on `note`, in samples per second.
inline double playback_rate_hz(int note) { return amiga_clock_hz / amiga_periods.at(note); }

// What a three-letter note token says.
enum class NoteTokenKind { not_a_note, bad_note, out_of_range, note };

struct NoteToken {
    NoteTokenKind kind = NoteTokenKind::not_a_note;
    int note = 0;  // valid when kind is note
};

// Reads "C-2", "F#3" and the like. Tokens shaped like a note but naming no note ("H-2", "E#1") are
// bad notes; real notes outside C-1 .. B-3 are out of range.
NoteToken read_note_token(std::string_view token);

// "C-2" for 12.
std::string note_name(int note);

}  // namespace vx::modcompose
