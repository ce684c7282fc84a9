// The classic plasma: a sum of sine waves indexing a 256-colour cycling palette, made the way the demo
// effect is, straight in palette indices, so every colour step is one palette entry.
#include <array>
#include <cmath>

#include "../color.h"

#include "indexed_image.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

// The palette: a ring of colours (cycling it would make the plasma flow), each step one entry.
std::array<art_kit::Rgb8, 256> plasma_palette() {
    static constexpr Rgb ring[] = {hex(0x12042E), hex(0x5A0C6E), hex(0xC8286E), hex(0xFF8C28), hex(0xFFE890),
                                   hex(0x38C8B0), hex(0x104C9C), hex(0x12042E)};
    std::array<art_kit::Rgb8, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Rgb c = ramp(ring, static_cast<float>(i) / 256.0f);
        auto level = [](float v) { return art_kit::from_dac_level(static_cast<int>(std::lround(clamp01(v) * 63.0f))); };
        palette[i] = {level(c.r), level(c.g), level(c.b)};
    }
    return palette;
}

}  // namespace

art_kit::IndexedImage render_plasma() {
    art_kit::IndexedImage image;
    image.width = picture_width;
    image.height = picture_height;
    image.palette = plasma_palette();
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float cx = fx - 420.0f, cy = fy - 180.0f;
            const float dx = fx - 120.0f, dy = fy - 380.0f;
            const float v = std::sin(fx * 0.031f) + std::sin(fy * 0.027f + 1.3f) +
                            std::sin((fx + fy) * 0.019f + std::sin(fy * 0.011f) * 2.0f) +
                            std::sin(std::sqrt(cx * cx + cy * cy) * 0.045f) +
                            std::sin(std::sqrt(dx * dx + dy * dy) * 0.033f + 2.0f);
            const float t = v / 5.0f * 0.5f + 0.5f;  // 0..1
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                static_cast<std::uint8_t>(static_cast<int>(std::floor(t * 3.0f * 256.0f)) & 255);
        }
    return image;
}

}  // namespace vx::picgen
