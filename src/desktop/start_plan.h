// What the reader starts with, assembled from its command line and the settings file: the window it
// opens and the start-up questions' answers given in advance or remembered for Enter.
#pragma once

#include <string>
#include <vector>

#include "desktop/reader_options.h"
#include "desktop/settings_file.h"
#include "platform/start_answers.h"
#include "platform/window_settings.h"

namespace vx::platform {

// The window: the size asked for (or last time's, with the choice it answered), and the scaling
// --scaling asks for or the one it had last time.
WindowSettings window_for(const ReaderOptions& options, const Settings& remembered);

// The answers: the options' keys given in advance, last time's offered for Enter. `choices` are the
// display set-up's labels. Throws UsageError when --display or --window fits no choice.
StartAnswers start_answers_for(const ReaderOptions& options, const Settings& remembered,
                               const std::vector<std::string>& choices);

}  // namespace vx::platform
