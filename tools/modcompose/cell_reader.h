// Reads the cells of tracker rows: "C-2 bass A04", ". . C20", "---", an empty column.
#pragma once

#include "score.h"
#include "score_error.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::modcompose {

// Finds an instrument's slot (1 .. 31) by its name.
using InstrumentLookup = std::function<std::optional<int>(std::string_view)>;

// One row line split into its columns. At its end ":N" makes the row last N rows (the ones after it
// stay empty) and "*N" repeats the row N times (so that an effect such as an arpeggio goes on).
struct RowLine {
    std::vector<Cell> cells;
    int rows = 1;     // rows the line lasts
    bool repeated = false;  // true: each of those rows is the line again; false: they are empty
};

// Reads a row line whose columns are separated by '|'.
RowLine read_row_line(std::string_view text, const InstrumentLookup& instruments,
                      const SourcePlace& place);

// Reads one column: at most one note, one instrument name and one effect, in any order.
Cell read_cell(std::string_view text, const InstrumentLookup& instruments, const SourcePlace& place);

}  // namespace vx::modcompose
