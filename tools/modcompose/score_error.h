// The one error type of the composer: a message that names the score file and line it is about.
#pragma once

#include <stdexcept>
#include <string>

namespace vx::modcompose {

// Where a piece of the score was written.
struct SourcePlace {
    std::string file;
    int line = 0;
};

class ScoreError : public std::runtime_error {
public:
    ScoreError(const SourcePlace& place, const std::string& message)
        : std::runtime_error(place.file + ":" + std::to_string(place.line) + ": " + message) {}
};

}  // namespace vx::modcompose
