#include "desktop/remembered_settings.h"

#include <cstdio>

#include "desktop/user_files.h"

namespace vx::platform {

RememberedSettings read_remembered_settings() {
    RememberedSettings memory;
    memory.path = user_settings_path();
    if (!memory.path) return memory;
    try {
        std::vector<std::string> warnings;
        memory.settings = load_settings(*memory.path, &warnings);
        for (const std::string& warning : warnings) std::fprintf(stderr, "RO#44.EXE: %s\n", warning.c_str());
    } catch (const SettingsError& error) {
        std::fprintf(stderr, "RO#44.EXE: %s; the settings are ignored and the file is left as it is\n", error.what());
        memory.usable = false;
    }
    return memory;
}

void remember_answers(const RememberedSettings& memory, const Platform& pc, const Backend& backend,
                      const std::vector<std::string>& choices, std::optional<Size> window_asked) {
    if (!memory.path || !memory.usable) return;
    Settings now = with_answers(memory.settings, pc.answered(), choices, window_asked);
    if (const auto scaling = backend.picture_scaling()) now.scaling = scaling;
    if (now == memory.settings && std::filesystem::exists(*memory.path)) return;
    if (now == Settings{}) return;
    try {
        save_settings(*memory.path, now);
    } catch (const SettingsError& error) {
        std::fprintf(stderr, "RO#44.EXE: %s; the answers are not remembered\n", error.what());
    }
}

}  // namespace vx::platform
