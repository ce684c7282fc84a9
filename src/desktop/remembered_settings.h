// The settings file around one run of the reader: last time's answers read before the window is made,
// and this run's answers (and the window's scaling) written back after it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/settings_file.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace vx::platform {

struct RememberedSettings {
    std::optional<std::filesystem::path> path;  // none without a home folder
    Settings settings;
    bool usable = true;  // false when the file could not be read: it is then left as it is
};

// Reads the user's settings file; one line on standard error when it cannot be used.
RememberedSettings read_remembered_settings();

// Writes what this run answered, unless nothing changed; one line on standard error when it cannot.
// `window_asked` is the size --window asked for, remembered with the window choice it answered.
void remember_answers(const RememberedSettings& memory, const Platform& pc, const Backend& backend,
                      const std::vector<std::string>& choices, std::optional<Size> window_asked);

}  // namespace vx::platform
