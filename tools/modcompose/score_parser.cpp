/*
 * Turns score text into a Score in one pass over the lines, then resolves the order list. The
 * statement loop and the block reader share one line cursor, so a block consumes its body up to
 * "end" before the loop goes on. Parts and instruments are looked up among those already read, so
 * they must stand above the rows that use them. Order names are kept with their lines until the
 * end, so an order line may come before its patterns. The first fault throws ScoreError, and no
 * partial Score is returned.
 */
#include "score_parser.h"

#include "cell_reader.h"
#include "notes.h"
#include "score_error.h"
#include "text_words.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace vx::modcompose {

namespace {

// A named block of rows with one to four columns, placed into patterns by name.
struct Part {
    int line = 0;
    // 0 until the first row line sets the width; later lines must match it.
    int columns = 0;
    std::vector<std::vector<Cell>> rows;
};

// Names exclude '+', '-' and '*', which lets read_item cut a placement item at the first of these.
// They cannot start with '_', so the rest item "_" never clashes with a part.
bool is_name(std::string_view word) {
    if (word.empty() || !std::islower(static_cast<unsigned char>(word[0]))) {
        return false;
    }
    // The casts matter because the character tests are undefined for negative values, which a
    // plain char holding a non-ASCII byte may have.
    return std::all_of(word.begin(), word.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
               c == '_';
    });
}

// The whole word must be the number: from_chars stops at the first character it cannot use, so the
// end pointer is checked to reject "12x". Empty words, a leading '+' and values too large for int
// also give nullopt.
std::optional<int> read_integer(std::string_view word) {
    int value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc{} || result.ptr != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// One item of a placement line: "bass_a", "bass_a+5", "bass_a-2*3", "_*16".
struct PlacementItem {
    std::string name;
    int transpose = 0;  // semitones
    int times = 1;
};

// Splits at the first operator, then reads an optional transposition followed by an optional
// count. For "bass_a-2*3" the rest is "-2*3", which gives transpose -2 and leaves "*3" for times
// 3. The order is fixed: "bass_a*3+5" fails because "3+5" is not an integer.
std::optional<PlacementItem> read_item(std::string_view item) {
    PlacementItem result;
    const std::size_t name_end = item.find_first_of("+-*");
    result.name = item.substr(0, name_end);
    std::string_view rest = name_end == std::string_view::npos ? std::string_view{} : item.substr(name_end);
    if (!rest.empty() && rest[0] != '*') {
        const std::size_t star = rest.find('*');
        // from_chars accepts a minus sign but no plus sign, so a '+' is skipped while a '-' stays
        // part of the number.
        const auto value = read_integer(rest.substr(rest[0] == '+' ? 1 : 0, star == std::string_view::npos
                                                                              ? std::string_view::npos
                                                                              : star - (rest[0] == '+' ? 1 : 0)));
        // 35 semitones is the distance from the lowest note to the highest; a larger shift would
        // move every note out of range.
        if (!value || *value < -35 || *value > 35) {
            return std::nullopt;
        }
        result.transpose = *value;
        rest = star == std::string_view::npos ? std::string_view{} : rest.substr(star);
    }
    if (!rest.empty()) {
        const auto value = read_integer(rest.substr(1));
        // Each repetition fills at least one row, so more than 64 could never fit in a pattern.
        if (!value || *value < 1 || *value > rows_per_pattern) {
            return std::nullopt;
        }
        result.times = *value;
    }
    return result;
}

class Parser {
public:
    // Splits at '\n' without copying, so `text` must outlive the parser. Text that ends in a
    // newline gets a final empty line ("a\n" gives "a" and ""), and empty text gives one empty
    // line.
    Parser(std::string_view text, const std::string& file_name) : file_(file_name) {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            lines_.push_back(text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
    }

    // Good for one call only, since the cursor is used up and the score is moved out at the end.
    Score run() {
        while (next_ < lines_.size()) {
            const int line = static_cast<int>(next_) + 1;
            const auto words = words_of(lines_[next_++], line);
            if (!words.empty()) {
                read_statement(words, line);
            }
        }
        finish_order();
        return std::move(score_);
    }

private:
    SourcePlace place(int line) const { return {file_, line}; }

    std::vector<std::string> words_of(std::string_view text, int line) const {
        bool closed = true;
        auto words = split_words(strip_comment(text), &closed);
        if (!closed) {
            throw ScoreError(place(line), "a quoted text is not closed");
        }
        return words;
    }

    // Slots count from 1 because 0 in a cell means that the channel keeps its instrument. An
    // instrument is found only after its block has been read to the end.
    std::optional<int> instrument_slot(std::string_view name) const {
        for (std::size_t i = 0; i < score_.instruments.size(); ++i) {
            if (score_.instruments[i].id == name) {
                return static_cast<int>(i) + 1;
            }
        }
        return std::nullopt;
    }

    // The returned function holds `this`, so it must not be used after the parser is gone.
    InstrumentLookup lookup() const {
        return [this](std::string_view name) { return instrument_slot(name); };
    }

    // Both bounds are included. A missing, surplus or unreadable word gets the same message as a
    // number out of range.
    int read_number_value(const std::vector<std::string>& words, int line, int min, int max) const {
        const auto value = words.size() == 2 ? read_integer(words[1]) : std::nullopt;
        if (!value || *value < min || *value > max) {
            throw ScoreError(place(line), words[0] + " takes one whole number from " + std::to_string(min) +
                                              " to " + std::to_string(max));
        }
        return *value;
    }

    std::string read_block_name(const std::vector<std::string>& words, int line) const {
        if (words.size() < 2 || !is_name(words[1])) {
            throw ScoreError(place(line), words[0] + " needs a name of lower-case letters, digits and '_'");
        }
        return words[1];
    }

    // Calls `on_line(text, line)` for each non-blank line up to the block's "end".
    template <typename OnLine>
    void read_block(const std::string& what, int first_line, OnLine on_line) {
        // Starts at the line after the block's opening statement and leaves next_ just past "end",
        // where run() picks up again.
        while (next_ < lines_.size()) {
            const int line = static_cast<int>(next_) + 1;
            const std::string_view text = strip_comment(lines_[next_++]);
            const auto words = words_of(text, line);
            if (words.empty()) {
                continue;
            }
            // Only a line holding the single word "end" closes the block; with more words on it,
            // the line goes to `on_line`.
            if (words.size() == 1 && words[0] == "end") {
                return;
            }
            on_line(text, words, line);
        }
        // The cursor is at the end of the text by now, so the error points to the line that opened
        // the block.
        throw ScoreError(place(first_line), what + " has no 'end'");
    }

    void read_statement(const std::vector<std::string>& words, int line) {
        const std::string& keyword = words[0];
        if (keyword == "title") {
            if (words.size() != 2 || words[1].size() > 20) {
                throw ScoreError(place(line), "title takes one quoted text of at most 20 characters");
            }
            score_.title = words[1];
        } else if (keyword == "speed") {
            score_.speed = read_number_value(words, line, 1, 31);
        } else if (keyword == "tempo") {
            score_.tempo = read_number_value(words, line, 32, 255);
        } else if (keyword == "order") {
            // Several order lines add up to one list. Each name keeps its own line so that
            // finish_order can report it there.
            for (std::size_t i = 1; i < words.size(); ++i) {
                order_names_.emplace_back(words[i], line);
            }
        } else if (keyword == "instrument") {
            read_instrument(words, line);
        } else if (keyword == "part") {
            read_part(words, line);
        } else if (keyword == "pattern") {
            read_pattern(words, line);
        } else {
            throw ScoreError(place(line), "unknown keyword '" + keyword +
                                              "' (expected title, speed, tempo, order, instrument, part or pattern)");
        }
    }

    void read_instrument(const std::vector<std::string>& words, int line) {
        InstrumentSpec spec;
        spec.id = read_block_name(words, line);
        if (words.size() != 2) {
            throw ScoreError(place(line), "instrument takes only a name");
        }
        if (instrument_slot(spec.id)) {
            throw ScoreError(place(line), "instrument '" + spec.id + "' is defined twice");
        }
        if (score_.instruments.size() == max_instruments) {
            throw ScoreError(place(line), "a module holds at most 31 instruments");
        }
        spec.name = spec.id;
        // The seed equals the slot the instrument will get, so repeated builds agree. Inserting an
        // instrument ahead of others shifts the starting seed of those after it.
        spec.seed = static_cast<std::uint32_t>(score_.instruments.size() + 1);
        read_block("instrument '" + spec.id + "'", line,
                   [&](std::string_view, const std::vector<std::string>& setting, int setting_line) {
                       const std::vector<std::string> values(setting.begin() + 1, setting.end());
                       if (const auto error = apply_instrument_setting(spec, setting[0], values)) {
                           throw ScoreError(place(setting_line), *error);
                       }
                   });
        score_.instruments.push_back(std::move(spec));
    }

    // Appends a row line to a block of rows, checking that every line has the same column count.
    void add_row_line(std::vector<std::vector<Cell>>& rows, int& columns, std::string_view text, int line,
                      const std::string& what) const {
        RowLine row = read_row_line(text, lookup(), place(line));
        const int count = static_cast<int>(row.cells.size());
        // A part passes 0 here and takes its width from its first line; a pattern passes 4, so its
        // rows must have all four columns.
        if (columns == 0) {
            columns = count;
        }
        if (count != columns) {
            throw ScoreError(place(line), "this row has " + std::to_string(count) + " columns, " + what +
                                              " has " + std::to_string(columns));
        }
        if (columns > channel_count) {
            throw ScoreError(place(line), "a row has at most 4 columns, one per channel");
        }
        // A line can stand for several rows. If repeated, the later rows copy its cells, otherwise
        // they are blank. The copy has to be made before the cells are moved into `rows`.
        const std::vector<Cell> following = row.repeated ? row.cells : std::vector<Cell>(columns);
        rows.push_back(std::move(row.cells));
        for (int i = 1; i < row.rows; ++i) {
            rows.push_back(following);
        }
    }

    void read_part(const std::vector<std::string>& words, int line) {
        const std::string name = read_block_name(words, line);
        if (words.size() != 2) {
            throw ScoreError(place(line), "part takes only a name");
        }
        if (parts_.contains(name) || name == "_") {
            throw ScoreError(place(line), "part '" + name + "' is defined twice");
        }
        Part part{line, 0, {}};
        read_block("part '" + name + "'", line, [&](std::string_view text, const auto&, int row_line) {
            add_row_line(part.rows, part.columns, text, row_line, "the part");
        });
        if (part.rows.empty()) {
            throw ScoreError(place(line), "part '" + name + "' has no rows");
        }
        parts_.emplace(name, std::move(part));
    }

    // Writes `cells` into the pattern from `channel` on, at `row`.
    void put_cells(Pattern& pattern, int row, int channel, const std::vector<Cell>& cells, int line) const {
        // `length` limits the row, although `rows` has 64 entries even in a shorter pattern.
        if (row >= pattern.length) {
            throw ScoreError(place(line), "channel " + std::to_string(channel + 1) + " runs past row " +
                                              std::to_string(pattern.length) + ", the end of pattern '" +
                                              pattern.name + "'");
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Blank cells claim nothing, so two placements may share a channel as long as their
            // filled cells fall on different rows.
            if (cells[i].empty()) {
                continue;
            }
            Cell& target = pattern.rows[row][channel + i];
            // Cells are never merged: a note from one line and an effect from another on the same
            // cell count as a double write.
            if (!target.empty()) {
                throw ScoreError(place(line), "row " + std::to_string(row) + " of channel " +
                                                  std::to_string(channel + i + 1) + " is written twice");
            }
            target = cells[i];
        }
    }

    // "2: bass_a bass_a+5 _*4 fill*2": parts laid out one after another on channel 2 (and the
    // channels after it when a part has more columns).
    void place_parts(Pattern& pattern, int channel, std::string_view items_text, int line) const {
        int row = 0;
        for (const auto& word : split_words(items_text)) {
            const auto item = read_item(word);
            if (!item) {
                throw ScoreError(place(line), "cannot read '" + word + "' (write a part as name, name+5, name-3*2 or _*8)");
            }
            const std::string& name = item->name;
            const int transpose = item->transpose;
            const int times = item->times;
            if (name == "_") {
                row += times;
                // Here `row` is the next free row, so it may equal the length: "_*64" exactly
                // fills a 64-row pattern. Any part placed after it fails in put_cells.
                if (row > pattern.length) {
                    throw ScoreError(place(line), "channel " + std::to_string(channel + 1) + " runs past row " +
                                                      std::to_string(pattern.length) + ", the end of pattern '" +
                                                      pattern.name + "'");
                }
                continue;
            }
            const auto found = parts_.find(name);
            if (found == parts_.end()) {
                throw ScoreError(place(line), "unknown part '" + name + "'");
            }
            const Part& part = found->second;
            // `channel` counts from 0: a two-column part fits from channel 3 (2 + 2 = 4) but not
            // from channel 4.
            if (channel + part.columns > channel_count) {
                throw ScoreError(place(line), "part '" + name + "' has " + std::to_string(part.columns) +
                                                  " columns and does not fit from channel " +
                                                  std::to_string(channel + 1));
            }
            for (int time = 0; time < times; ++time) {
                // Each row is copied, because transposing the stored part would add up over
                // repetitions and spoil later placements.
                for (auto cells : part.rows) {
                    for (Cell& cell : cells) {
                        // Checked before the shift so that the message can name the note as
                        // written. Note 33 with +5 gives 38 and is refused, while cells without a
                        // note pass unchanged.
                        if (cell.note && (*cell.note + transpose < 0 || *cell.note + transpose >= note_count)) {
                            throw ScoreError(place(line), "'" + word + "' moves " + note_name(*cell.note) +
                                                              " outside C-1 .. B-3");
                        }
                        if (cell.note) {
                            *cell.note += transpose;
                        }
                    }
                    put_cells(pattern, row++, channel, cells, line);
                }
            }
        }
    }

    void read_pattern(const std::vector<std::string>& words, int line) {
        Pattern pattern;
        pattern.name = read_block_name(words, line);
        pattern.line = line;
        if (words.size() == 4 && words[2] == "rows") {
            const auto rows = read_integer(words[3]);
            if (!rows || *rows < 1 || *rows > rows_per_pattern) {
                throw ScoreError(place(line), "a pattern has 1 to 64 rows");
            }
            // Must be set before the block is read, since place_parts and put_cells check rows
            // against it.
            pattern.length = *rows;
        } else if (words.size() != 2) {
            throw ScoreError(place(line), "write a pattern as 'pattern NAME' or 'pattern NAME rows N'");
        }
        if (std::any_of(patterns_.begin(), patterns_.end(), [&](const Pattern& p) { return p.name == pattern.name; })) {
            throw ScoreError(place(line), "pattern '" + pattern.name + "' is defined twice");
        }
        std::vector<std::vector<Cell>> grid;
        int grid_columns = channel_count;
        std::vector<int> grid_lines;
        read_block("pattern '" + pattern.name + "'", line, [&](std::string_view text, const auto&, int row_line) {
            const std::size_t first = text.find_first_not_of(" \t");
            const std::size_t colon = text.find(':', first);
            // A placement line starts with a digit from 1 to 4, then optional blanks and a colon.
            // All other lines are read as plain four-column rows.
            const bool placement = first != std::string_view::npos && text[first] >= '1' && text[first] <= '4' &&
                                   colon != std::string_view::npos &&
                                   text.substr(first + 1, colon - first - 1).find_first_not_of(" \t") ==
                                       std::string_view::npos;
            if (placement) {
                place_parts(pattern, text[first] - '1', text.substr(colon + 1), row_line);
                return;
            }
            add_row_line(grid, grid_columns, text, row_line, "a pattern");
            // One line may add several rows; resize gives all the new ones this line's number and
            // leaves earlier entries alone.
            grid_lines.resize(grid.size(), row_line);
        });
        // Plain rows count from row 0, wherever placement lines stand between them. They are
        // written last, so a clash with a placed part is reported at the plain row's line.
        for (std::size_t row = 0; row < grid.size(); ++row) {
            put_cells(pattern, static_cast<int>(row), 0, grid[row], grid_lines[row]);
        }
        patterns_.push_back(std::move(pattern));
    }

    // Numbers the patterns in the order they are first played, so that the module holds no
    // pattern that the order list never reaches.
    void finish_order() {
        const int last_line = static_cast<int>(lines_.size());
        if (order_names_.empty()) {
            throw ScoreError(place(last_line), "the score has no order list");
        }
        if (order_names_.size() > max_song_length) {
            // Index 128 is the first position too many, so the error names the order line that
            // holds it.
            throw ScoreError(place(order_names_[max_song_length].second), "a song has at most 128 positions");
        }
        std::map<std::string, int> numbers;
        for (const auto& [name, line] : order_names_) {
            const auto found = std::find_if(patterns_.begin(), patterns_.end(),
                                            [&](const Pattern& p) { return p.name == name; });
            if (found == patterns_.end()) {
                throw ScoreError(place(line), "unknown pattern '" + name + "' in the order list");
            }
            // The map's size before insertion is the next free number, and it matches the index in
            // score_.patterns. The order "a b a c" stores patterns a, b, c and the positions 0, 1,
            // 0, 2.
            const auto [entry, added] = numbers.emplace(name, static_cast<int>(numbers.size()));
            if (added) {
                // Copied rather than moved, because the check below still needs the names in
                // patterns_.
                score_.patterns.push_back(*found);
            }
            score_.order.push_back(entry->second);
        }
        for (const Pattern& pattern : patterns_) {
            if (!numbers.contains(pattern.name)) {
                throw ScoreError(place(pattern.line), "pattern '" + pattern.name + "' is never played");
            }
        }
        if (score_.patterns.size() > 64) {
            throw ScoreError(place(last_line), "a module holds at most 64 patterns");
        }
    }

    std::string file_;
    // Views into the caller's text, not copies.
    std::vector<std::string_view> lines_;
    // Index of the next unread line, shared by run() and read_block; add 1 for the line number in
    // messages.
    std::size_t next_ = 0;
    Score score_;
    std::map<std::string, Part> parts_;
    std::vector<Pattern> patterns_;
    std::vector<std::pair<std::string, int>> order_names_;
};

}  // namespace

// The parser lives only for this expression, and the Score leaves it by move.
Score parse_score(std::string_view text, const std::string& file_name) {
    return Parser(text, file_name).run();
}

Score read_score_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ScoreError({path, 0}, "cannot open the score");
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until parse_score returns, as long as the parser's views need it.
    return parse_score(text.str(), path);
}

}  // namespace vx::modcompose
