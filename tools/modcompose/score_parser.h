// Reads the score text format (described in docs/score-format.md) into a Score.
#pragma once

#include "score.h"

#include <string>
#include <string_view>

namespace vx::modcompose {

// Throws ScoreError naming `file_name` and the line of the first fault.
Score parse_score(std::string_view text, const std::string& file_name);

// Reads a score file from disk.
Score read_score_file(const std::string& path);

}  // namespace vx::modcompose
