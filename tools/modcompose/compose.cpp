/*
 * Builds the module in memory from a parsed score: samples first, then patterns, then speed and
 * tempo. The effects it adds go into cells the score left without one, and a row with too few of
 * them ends in a ScoreError. Pattern breaks are placed before speed and tempo, so a first pattern
 * of one row may need room for all three.
 */
#include "module.h"

#include "score_error.h"

namespace vx::modcompose {

namespace {

constexpr int set_speed_command = 0xF;
constexpr int pattern_break_command = 0xD;

// Puts `effect` into the first channel of `row` that has none.
bool add_effect(Row& row, Effect effect) {
    for (Cell& cell : row) {
        if (!cell.effect) {
            cell.effect = effect;
            return true;
        }
    }
    return false;
}

bool row_has_effect(const Row& row, Effect effect) {
    for (const Cell& cell : row) {
        if (cell.effect == effect) {
            return true;
        }
    }
    return false;
}

}  // namespace

Module compose(const Score& score, const std::string& file_name) {
    Module module;
    module.title = score.title;
    module.order = score.order;
    for (const InstrumentSpec& spec : score.instruments) {
        Sample sample = synthesize(spec);
        // The module stores a length as a 16-bit count of two-byte words, so 65535 * 2 = 131070
        // bytes is the most it can describe.
        if (sample.data.size() > 2 * 65535) {
            throw ScoreError({file_name, 0}, "instrument '" + spec.id + "' makes a sample longer than 128 KB");
        }
        module.samples.push_back(std::move(sample));
    }
    for (const Pattern& pattern : score.patterns) {
        std::vector<Row> rows = pattern.rows;
        // A pattern of 48 rows gets its break on row index 47; a full one runs on by itself.
        if (pattern.length < rows_per_pattern &&
            !add_effect(rows[pattern.length - 1], Effect{pattern_break_command, 0})) {
            throw ScoreError({file_name, pattern.line}, "pattern '" + pattern.name +
                                                            "' needs a free effect on its last row for the pattern break");
        }
        module.patterns.push_back(std::move(rows));
    }
    // Speed and tempo are set on the first row of the song, so that every loop restarts in time.
    Row& first_row = module.patterns.at(module.order.at(0)).at(0);
    // Both use one command: ProTracker takes parameters below 32 as speed and the rest as tempo.
    // An effect the score already wrote there is not added again.
    for (const Effect effect : {Effect{set_speed_command, score.speed}, Effect{set_speed_command, score.tempo}}) {
        if (!row_has_effect(first_row, effect) && !add_effect(first_row, effect)) {
            throw ScoreError({file_name, score.patterns.at(module.order.at(0)).line},
                             "the first row of the song needs two free effects for speed and tempo");
        }
    }
    return module;
}

}  // namespace vx::modcompose
