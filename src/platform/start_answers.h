// Answers to the start-up questions that the desktop front hands in: answers given on the command
// line, typed as if by the user when their question asks, and last time's answers, which Enter takes.
// The program asks every question as before; it cannot tell these keys from typed ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vx::platform {

// In the order the start-up asks them. The first key read of a run answers the music question; the
// module player's set-up and the display set-up say when their questions begin.
enum class Question : std::size_t { music, sound_output, replay_rate, replay_style, display_choice };
inline constexpr std::size_t question_count = 5;

struct StartAnswers {
    using Keys = std::array<std::optional<std::uint8_t>, question_count>;
    // The key each question gets at once when it asks.
    Keys given{};
    // The key Enter stands for at each question.
    Keys remembered{};
};

constexpr std::size_t index_of(Question q) { return static_cast<std::size_t>(q); }

}  // namespace vx::platform
