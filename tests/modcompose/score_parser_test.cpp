// The score reader: what a correct score turns into, and where a faulty one is said to be wrong.

#include "score_error.h"
#include "score_parser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace vx::modcompose {
namespace {

// Lines 1 to 6: two instruments. Test scores go on from line 7.
const std::string instruments = R"(instrument lead
  wave square
end
instrument kick
  kind drum
end
)";

struct FaultCase {
    std::string what;
    std::string body;      // starts on line 7
    // Compared as a prefix, so a case can stop where the exact wording no longer matters, as "note
    // 'C-4' is outside" does.
    std::string expected;  // the start of the message

    // GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be
    // shown as the raw bytes of the struct.
    friend void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.what; }
};

class ScoreFaults : public testing::TestWithParam<FaultCase> {};

// Passes only if the parser throws a ScoreError whose text begins as expected. FAIL() returns from
// the test body, so a score that parses cleanly ends here as a failure; an exception of another
// type passes the handler and fails the test too.
TEST_P(ScoreFaults, NamesFileAndLine) {
    const FaultCase& fault = GetParam();
    try {
        parse_score(instruments + fault.body, "song.score");
        FAIL() << "no error for: " << fault.what;
    } catch (const ScoreError& error) {
        EXPECT_EQ(std::string(error.what()).substr(0, fault.expected.size()), fault.expected) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScoreFaults,
    testing::Values(
        FaultCase{"bad note", "pattern p\n  C-2 lead | . | . | .\n  H-2 lead | . | . | .\nend\norder p\n",
                  "song.score:9: bad note 'H-2'"},
        FaultCase{"note above B-3", "part a\n  C-4 lead\nend\n", "song.score:8: note 'C-4' is outside"},
        FaultCase{"unknown instrument", "pattern p\n  C-2 leed | . | . | .\nend\norder p\n",
                  "song.score:8: unknown instrument 'leed'"},
        FaultCase{"three columns in a pattern", "pattern p\n  C-2 lead | . | .\nend\norder p\n",
                  "song.score:8: this row has 3 columns, a pattern has 4"},
        FaultCase{"column count changes in a part", "part a\n  C-2 lead | C-3 kick\n  D-2 lead\nend\n",
                  "song.score:9: this row has 1 columns, the part has 2"},
        FaultCase{"five columns", "part a\n  . | . | . | . | .\nend\n", "song.score:8: a row has at most 4 columns"},
        FaultCase{"unknown part", "pattern p\n  2: beat\nend\norder p\n", "song.score:8: unknown part 'beat'"},
        FaultCase{"transposed past the range", "part a\n  A-3 lead\nend\npattern p\n  1: a+3\nend\norder p\n",
                  "song.score:11: 'a+3' moves A-3 outside C-1 .. B-3"},
        FaultCase{"two parts on one cell", "part a\n  C-2 lead\nend\npattern p\n  1: a\n  1: a\nend\norder p\n",
                  "song.score:12: row 0 of channel 1 is written twice"},
        FaultCase{"a part too wide for its channel", "part a\n  C-2 lead | C-3 kick\nend\npattern p\n  4: a\nend\norder p\n",
                  "song.score:11: part 'a' has 2 columns and does not fit from channel 4"},
        FaultCase{"longer than the pattern", "part a\n  C-2 lead :40\nend\npattern p rows 48\n  1: a a\nend\norder p\n",
                  "song.score:11: channel 1 runs past row 48"},
        FaultCase{"unknown setting", "instrument pad\n  wobble 3\nend\n",
                  "song.score:8: unknown instrument setting 'wobble'"},
        FaultCase{"setting out of range", "instrument pad\n  volume 65\nend\n",
                  "song.score:8: volume wants a whole number from 0 to 64"},
        FaultCase{"block without end", "part a\n  C-2 lead\n", "song.score:7: part 'a' has no 'end'"},
        FaultCase{"pattern never played", "pattern p\nend\npattern q\nend\norder p\n",
                  "song.score:9: pattern 'q' is never played"},
        FaultCase{"unknown pattern in the order", "pattern p\nend\norder p x\n",
                  "song.score:9: unknown pattern 'x' in the order list"},
        FaultCase{"no order", "pattern p\nend\n", "song.score:9: the score has no order list"}),
    [](const testing::TestParamInfo<FaultCase>& param_info) {
        // GoogleTest accepts only letters, digits and underscores in a case name and wants each
        // name once: "note above B-3" becomes "note_above_B_3". Two descriptions that differ only
        // in punctuation would collide.
        std::string name;
        for (const char c : param_info.param.what) {
            // The cast matters because std::isalnum is undefined for negative char values other
            // than EOF.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Follows cells from part to pattern: a part's lines expand to rows, the channel line repeats,
// transposes and spaces those parts, and the pattern's own rows are laid over the same grid.
TEST(ScoreReader, LaysPartsOutAsTrackerRows) {
    const Score score = parse_score(instruments + R"(
title "demo"   ; a comment
speed 5
tempo 140
part riff
  C-2 lead A04 :3   ; lasts three rows
  037 *2            ; repeated twice
  D#2
end
part hits
  C-3 kick | C-3 kick C20
end
pattern first rows 32
  1: riff riff+12*2 _*2 riff-1
  3: _*4 hits
  . | . | . | F-2 kick 10F
end
pattern second
  E-2 lead | . | . | .
end
order second first second
)",
                                      "song.score");
    // The text after the semicolon on the title line must not end up in the title.
    EXPECT_EQ(score.title, "demo");
    EXPECT_EQ(score.speed, 5);
    EXPECT_EQ(score.tempo, 140);
    ASSERT_EQ(score.instruments.size(), 2u);

    // Patterns are numbered by their first place in the order list.
    EXPECT_EQ(score.order, (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(score.patterns.size(), 2u);
    // "second" is defined last but played first, so it gets index 0 and "first" gets index 1.
    EXPECT_EQ(score.patterns[0].name, "second");
    const Pattern& first = score.patterns[1];
    EXPECT_EQ(first.length, 32);

    // riff: C-2 lead A04, two empty rows, two rows of 037, D#2: six rows.
    const auto& rows = first.rows;
    // Notes count semitones from C-1 = 0, so C-2 is 12, D#2 is 12 + 3 = 15 and F-2 is 12 + 5 = 17.
    EXPECT_EQ(rows[0][0].note, 0 + 12);
    // Instruments count from 1 in the order they are defined: lead is 1, kick is 2. A cell that
    // names none holds 0, as the D#2 in row 5 does.
    EXPECT_EQ(rows[0][0].instrument, 1);
    EXPECT_EQ(rows[0][0].effect, (Effect{0xA, 0x04}));
    EXPECT_TRUE(rows[1][0].empty());
    EXPECT_TRUE(rows[2][0].empty());
    EXPECT_EQ(rows[3][0].effect, (Effect{0x0, 0x37}));
    EXPECT_EQ(rows[4][0].effect, (Effect{0x0, 0x37}));
    EXPECT_FALSE(rows[4][0].note);
    EXPECT_EQ(rows[5][0].note, 15);
    EXPECT_EQ(rows[5][0].instrument, 0);
    // riff+12 twice, an octave up, then two empty rows and riff a semitone down.
    EXPECT_EQ(rows[6][0].note, 24);
    // With six rows to a riff, the copies start at rows 0, 6 and 12. The two rests take rows 18
    // and 19, so the last riff starts at row 20. Row 17 is the second octave-up copy's D#2: 15 +
    // 12 = 27.
    EXPECT_EQ(rows[12][0].note, 24);
    EXPECT_EQ(rows[17][0].note, 27);
    EXPECT_TRUE(rows[18][0].empty());
    EXPECT_TRUE(rows[19][0].empty());
    EXPECT_EQ(rows[20][0].note, 11);
    // A two-column part from channel 3, and the pattern's own row on channel 4.
    EXPECT_EQ(rows[4][2].instrument, 2);
    // The first hex digit of C20 is the effect's command, the other two its parameter.
    EXPECT_EQ(rows[4][3].effect, (Effect{0xC, 0x20}));
    // The pattern's own rows count from row 0 even though this one stands below the two part
    // lines.
    EXPECT_EQ(rows[0][3].note, 17);
    EXPECT_EQ(rows[0][3].effect, (Effect{0x1, 0x0F}));
}

}  // namespace
}  // namespace vx::modcompose
