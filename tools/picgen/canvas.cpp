/*
 * Fills, reworks and shrinks a grid of colour samples. Painting and filtering visit every sample
 * and hand the callback its position in finished-picture pixels, so the same shader works at any
 * scale.
 */
#include "canvas.h"

namespace vx::picgen {

Canvas::Canvas(int width, int height, int scale, Rgb fill)
    : width_(width), height_(height), scale_(scale),
      samples_(static_cast<std::size_t>(width) * height * scale * scale, fill) {}

void Canvas::paint(const std::function<Rgb(Vec2)>& shader) {
    for (int sy = 0; sy < sample_height(); ++sy)
        for (int sx = 0; sx < sample_width(); ++sx) sample(sx, sy) = shader(position(sx, sy));
}

void Canvas::filter(const std::function<Rgb(Vec2, Rgb)>& filter) {
    // The old colour is read before the sample is overwritten, so one buffer is enough.
    for (int sy = 0; sy < sample_height(); ++sy)
        for (int sx = 0; sx < sample_width(); ++sx) sample(sx, sy) = filter(position(sx, sy), sample(sx, sy));
}

Canvas Canvas::downsampled() const {
    Canvas result(width_, height_, 1);
    // At scale 3 each pixel sums nine samples and multiplies by 1/9.
    const float weight = 1.0f / static_cast<float>(scale_ * scale_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Rgb sum;
            for (int dy = 0; dy < scale_; ++dy)
                for (int dx = 0; dx < scale_; ++dx) sum = sum + sample(x * scale_ + dx, y * scale_ + dy);
            result.sample(x, y) = sum * weight;
        }
    return result;
}

}  // namespace vx::picgen
