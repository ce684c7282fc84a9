#include "desktop/start_plan.h"

namespace vx::platform {

WindowSettings window_for(const ReaderOptions& options, const Settings& remembered) {
    WindowSettings window;
    if (const auto scaling = options.scaling ? options.scaling : remembered.scaling) window.scaling = *scaling;
    window.size = options.window_size;
    // Last time's --window size goes with the choice it answered, unless a display is asked for now.
    if (!options.display_key && !options.fullscreen && !options.window && remembered.window && remembered.display) {
        window.remembered = WindowSettings::Remembered{*remembered.display, *remembered.window};
    }
    return window;
}

StartAnswers start_answers_for(const ReaderOptions& options, const Settings& remembered,
                               const std::vector<std::string>& choices) {
    StartAnswers answers;
    answers.given[index_of(Question::display_choice)] = display_key_for(options, choices);
    if (options.music) answers.given[index_of(Question::music)] = *options.music ? 'i' : 'n';
    const Question sound_questions[] = {Question::sound_output, Question::replay_rate, Question::replay_style};
    for (std::size_t i = 0; i < options.sound_keys.size() && i < std::size(sound_questions); ++i) {
        answers.given[index_of(sound_questions[i])] = options.sound_keys[i];
    }
    answers.remembered = remembered_keys(remembered, choices);
    return answers;
}

}  // namespace vx::platform
