// Composed modules as a player sees them: libopenmpt reads back the notes, instruments, effects,
// the song's speed and the shape of the synthesized samples.

#include "module.h"
#include "notes.h"
#include "score_parser.h"
#include "synth.h"

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vx::modcompose {
namespace {

std::vector<std::uint8_t> module_bytes(const std::string& score_text) {
    return write_mod(compose(parse_score(score_text, "test.score"), "test.score"));
}

unsigned word_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes.at(offset) * 256u + bytes.at(offset + 1);
}

TEST(Module, EveryNoteOfThePeriodTableReadsBackInOrder) {
    // One pattern with the 36 notes C-1 .. B-3 on channel 1, one per row.
    std::string rows;
    for (int note = 0; note < note_count; ++note) {
        rows += "  " + note_name(note) + " beep | . | . | .\n";
    }
    const auto bytes = module_bytes("instrument beep\n  wave sine\nend\npattern p\n" + rows + "end\norder p\n");
    openmpt::module module(bytes);
    const int first = module.get_pattern_row_channel_command(0, 0, 0, openmpt::module::command_note);
    for (int note = 0; note < note_count; ++note) {
        EXPECT_EQ(module.get_pattern_row_channel_command(0, note, 0, openmpt::module::command_note), first + note)
            << note_name(note);
        EXPECT_EQ(module.get_pattern_row_channel_command(0, note, 0, openmpt::module::command_instrument), 1);
    }
    // The period stored for C-2 is 428.
    EXPECT_EQ(word_at(bytes, 1084 + 12 * 16) & 0x0FFF, 428u);
}

TEST(Module, HeaderOrderEffectsAndPatternBreak) {
    const auto bytes = module_bytes(R"(title "header test"
speed 4
tempo 150
instrument one
  wave saw
  loop on
  volume 40
  finetune -3
end
instrument two
  kind drum
  noise 1
  length 50
end
pattern a rows 16
  C-2 one A04 | . | D-2 two C20 | .
end
pattern b
  . | . | . | E-2 one 447
end
order b a a b
)");
    openmpt::module module(bytes);
    EXPECT_EQ(module.get_metadata("type"), "mod");
    EXPECT_EQ(module.get_metadata("title"), "header test");
    EXPECT_EQ(module.get_num_channels(), 4);
    EXPECT_EQ(module.get_num_samples(), 31);
    ASSERT_EQ(module.get_num_orders(), 4);
    EXPECT_EQ(module.get_num_patterns(), 2);
    EXPECT_EQ(module.get_order_pattern(0), 0);  // "b", first played
    EXPECT_EQ(module.get_order_pattern(1), 1);
    EXPECT_EQ(module.get_order_pattern(2), 1);
    EXPECT_EQ(module.get_order_pattern(3), 0);
    EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
    EXPECT_EQ(bytes.at(950), 4);
    EXPECT_EQ(bytes.at(951), 127);

    // Instrument 1: finetune -3 in the low nibble, volume 40, a loop.
    const std::size_t one = 20;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[one])), "one");
    EXPECT_EQ(bytes[one + 24], 0x0D);
    EXPECT_EQ(bytes[one + 25], 40);
    EXPECT_GT(word_at(bytes, one + 28), 1u);
    EXPECT_LE(word_at(bytes, one + 26) + word_at(bytes, one + 28), word_at(bytes, one + 22));
    // Instrument 2: no loop (repeat length 1 word).
    EXPECT_EQ(word_at(bytes, one + 30 + 28), 1u);

    // The stored effects, and speed and tempo put on the song's first row.
    EXPECT_EQ(module.get_pattern_row_channel_command(1, 0, 0, openmpt::module::command_parameter), 0x04);
    EXPECT_EQ(module.get_pattern_row_channel_command(1, 0, 2, openmpt::module::command_instrument), 2);
    EXPECT_EQ(module.get_pattern_row_channel_command(1, 0, 2, openmpt::module::command_parameter), 0x20);
    EXPECT_EQ(module.get_pattern_row_channel_command(0, 0, 3, openmpt::module::command_parameter), 0x47);
    EXPECT_EQ(module.get_pattern_row_channel_command(0, 0, 0, openmpt::module::command_parameter), 4);
    EXPECT_EQ(module.get_pattern_row_channel_command(0, 0, 1, openmpt::module::command_parameter), 150);

    // Durations: speed 4 at tempo 150 is 4 * 2.5 / 150 s a row; "a" breaks after 16 rows.
    const double row_seconds = 4 * 2.5 / 150;
    EXPECT_NEAR(module.get_duration_seconds(), (64 + 16 + 16 + 64) * row_seconds, 0.01);
}

TEST(Synth, LoopedTonesJoinWithoutAClick) {
    for (const char* settings : {"wave saw\n", "wave square\n  width 0.3\n  voices 2\n  detune 7\n",
                                 "wave saw\n  voices 3\n  detune 12\n  cutoff 3000 800 200\n  resonance 0.5\n",
                                 "wave triangle\n  transpose -12\n"}) {
        const Score score = parse_score(std::string("instrument t\n  loop on\n  ") + settings +
                                            "end\npattern p\nend\norder p\n",
                                        "test.score");
        const Sample sample = synthesize(score.instruments.at(0));
        ASSERT_GT(sample.loop_length, 0u) << settings;
        ASSERT_EQ(sample.loop_start % 2, 0u);
        ASSERT_EQ(sample.loop_length % 2, 0u);
        ASSERT_EQ(sample.loop_start + sample.loop_length, sample.data.size());
        // The step from the loop's end back to its start is no bigger than the steps inside it.
        int largest_step = 0;
        for (std::size_t i = sample.loop_start + 1; i < sample.data.size(); ++i) {
            largest_step = std::max(largest_step, std::abs(sample.data[i] - sample.data[i - 1]));
        }
        const int join = std::abs(sample.data[sample.loop_start] - sample.data.back());
        EXPECT_LE(join, largest_step + 1) << settings;
    }
}

TEST(Synth, SameScoreSameSamples) {
    const std::string score = "instrument hat\n  kind drum\n  noise 1\n  highpass 6000\n  length 80\nend\n"
                              "instrument string\n  kind pluck\nend\npattern p\nend\norder p\n";
    const auto once = module_bytes(score);
    EXPECT_EQ(once, module_bytes(score));
    // Different seeds give different noise.
    const auto reseeded = module_bytes("instrument hat\n  kind drum\n  noise 1\n  highpass 6000\n  length 80\n"
                                       "  seed 99\nend\ninstrument string\n  kind pluck\nend\npattern p\nend\norder p\n");
    EXPECT_NE(once, reseeded);
}

}  // namespace
}  // namespace vx::modcompose
