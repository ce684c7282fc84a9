/*
 * Splits a tracker row into columns and each column into a note, an instrument slot and an effect.
 * read_row_line first cuts off the count at the end, then hands each piece between bars to
 * read_cell, which tells words apart by spelling alone. The three forms do not overlap: a note has
 * '-' or '#' as its second character, an effect is three digits or capitals A to F, and an
 * instrument name starts with a lower-case letter. A word that fits none of them throws a
 * ScoreError with the caller's place.
 */
#include "cell_reader.h"

#include "notes.h"
#include "text_words.h"

#include <cctype>

namespace vx::modcompose {

namespace {

bool is_empty_mark(std::string_view word) {
    return word == "." || word == ".." || word == "..." || word == "---";
}

// Capitals only: a lower-case "a04" is read as an instrument name instead.
bool is_hex_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); }

int hex_value(char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10; }

// "C20" gives command 12 and parameter 2 * 16 + 0 = 32.
std::optional<Effect> read_effect(std::string_view word) {
    if (word.size() != 3 || !is_hex_digit(word[0]) || !is_hex_digit(word[1]) || !is_hex_digit(word[2])) {
        return std::nullopt;
    }
    return Effect{hex_value(word[0]), hex_value(word[1]) * 16 + hex_value(word[2])};
}

bool is_instrument_name(std::string_view word) {
    if (word.empty() || !std::islower(static_cast<unsigned char>(word[0]))) {
        return false;
    }
    for (const char c : word) {
        if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
            c != '_') {
            return false;
        }
    }
    return true;
}

std::optional<int> read_count(std::string_view word) {
    if (word.size() < 2) {
        return std::nullopt;
    }
    int rows = 0;
    for (const char c : word.substr(1)) {
        // The limit is tested before each further digit, so rows stays below 650 and cannot
        // overflow. "*100" still returns 100 and is left to the caller's range check.
        if (!std::isdigit(static_cast<unsigned char>(c)) || rows > 64) {
            return std::nullopt;
        }
        rows = rows * 10 + (c - '0');
    }
    return rows;
}

}  // namespace

Cell read_cell(std::string_view text, const InstrumentLookup& instruments, const SourcePlace& place) {
    Cell cell;
    for (const auto& word : split_words(text)) {
        if (is_empty_mark(word)) {
            continue;
        }
        const NoteToken note = read_note_token(word);
        if (note.kind == NoteTokenKind::bad_note) {
            throw ScoreError(place, "bad note '" + word + "' (notes are C-, C#, D- .. B- with octave 1 to 3)");
        }
        if (note.kind == NoteTokenKind::out_of_range) {
            throw ScoreError(place, "note '" + word + "' is outside C-1 .. B-3");
        }
        if (note.kind == NoteTokenKind::note) {
            if (cell.note) {
                throw ScoreError(place, "two notes in one column: '" + std::string(text) + "'");
            }
            cell.note = note.note;
            continue;
        }
        if (const auto effect = read_effect(word)) {
            if (cell.effect) {
                throw ScoreError(place, "two effects in one column: '" + std::string(text) + "'");
            }
            cell.effect = effect;
            continue;
        }
        if (is_instrument_name(word)) {
            const auto slot = instruments(word);
            if (!slot) {
                throw ScoreError(place, "unknown instrument '" + word + "'");
            }
            // Slots start at 1, so 0 means that no instrument has been read yet.
            if (cell.instrument != 0) {
                throw ScoreError(place, "two instruments in one column: '" + std::string(text) + "'");
            }
            cell.instrument = *slot;
            continue;
        }
        throw ScoreError(place, "cannot read '" + word +
                                    "': expected a note like C-2, an instrument name or an effect like A04");
    }
    return cell;
}

RowLine read_row_line(std::string_view text, const InstrumentLookup& instruments,
                      const SourcePlace& place) {
    RowLine line;
    // The first mark starts the count, and everything from there on must be a single word, so no
    // column can follow it.
    const std::size_t mark = text.find_first_of(":*");
    if (mark != std::string_view::npos) {
        const auto words = split_words(text.substr(mark));
        const auto rows = words.size() == 1 ? read_count(words[0]) : std::nullopt;
        if (!rows || *rows < 1 || *rows > rows_per_pattern) {
            throw ScoreError(place, "write ':N' (lasts N rows) or '*N' (repeated N times) with N from 1 to 64 "
                                    "at the end of the line");
        }
        line.rows = *rows;
        line.repeated = text[mark] == '*';
        text = text.substr(0, mark);
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // When no bar is left, the length computed from npos runs past the end and substr clips
        // it. An empty column still adds a Cell, so a trailing '|' gives one more, empty, column.
        line.cells.push_back(read_cell(text.substr(start, bar - start), instruments, place));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    return line;
}

}  // namespace vx::modcompose
