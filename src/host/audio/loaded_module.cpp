#include "host/audio/loaded_module.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <ostream>
#include <streambuf>

namespace vx::platform::audio {

namespace {

// libopenmpt writes its loader's notes to a log stream; the player has no use for them.
class DiscardingBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

std::ostream& discarded_log() {
    static DiscardingBuffer buffer;
    static std::ostream log(&buffer);
    return log;
}

void apply(openmpt::module& module, ReplayStyle style) {
    const bool amiga = style == ReplayStyle::amiga_500 || style == ReplayStyle::amiga_1200;
    module.ctl_set_boolean("render.resampler.emulate_amiga", amiga);
    if (amiga) {
        module.ctl_set_text("render.resampler.emulate_amiga_type", style == ReplayStyle::amiga_500 ? "a500" : "a1200");
    }
    // With the Amiga resampler on, libopenmpt ignores the interpolation filter.
    module.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH,
                            style == ReplayStyle::no_interpolation ? 1 : 8);
    // Full separation: the Amiga's channels 1 and 4 left, 2 and 3 right.
    module.set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT, 100);
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::parse(std::span<const std::uint8_t> bytes, const ReplaySettings& settings) {
    std::unique_ptr<openmpt::module> module;
    try {
        module = std::make_unique<openmpt::module>(bytes.data(), bytes.size(), discarded_log());
    } catch (const openmpt::exception&) {
        return nullptr;
    }
    module->set_repeat_count(-1);
    apply(*module, settings.style);
    return std::unique_ptr<LoadedModule>(new LoadedModule(std::move(module), settings.sample_rate_hz));
}

LoadedModule::LoadedModule(std::unique_ptr<openmpt::module> module, int sample_rate_hz)
    : module_(std::move(module)), sample_rate_hz_(sample_rate_hz) {}

LoadedModule::~LoadedModule() = default;

void LoadedModule::rewind() { module_->set_position_order_row(0, 0); }

void LoadedModule::render(float* out, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got = module_->read_interleaved_stereo(sample_rate_hz_, frames - done, out + 2 * done);
        if (got == 0) break;  // not with an endless repeat count; silence rather than a stall
        done += got;
    }
    std::fill(out + 2 * done, out + 2 * frames, 0.0f);
}

std::uint16_t LoadedModule::position() const {
    return static_cast<std::uint16_t>(module_->get_current_order() + 1);
}

}  // namespace vx::platform::audio
