// The true-colour raster a picture is painted on. A canvas has a scale: it holds `scale` × `scale`
// samples for every pixel of the finished picture, and all drawing takes coordinates in finished-picture
// pixels, so a picture is painted once at high resolution and box-filtered down (anti-aliasing).
#pragma once

#include <functional>
#include <vector>

#include "color.h"
#include "vec.h"

namespace vx::picgen {

class Canvas {
public:
    // A canvas for a `width` × `height` picture at `scale` samples per pixel and axis.
    Canvas(int width, int height, int scale = 1, Rgb fill = {});

    int width() const { return width_; }    // of the finished picture
    int height() const { return height_; }  // of the finished picture
    int scale() const { return scale_; }
    int sample_width() const { return width_ * scale_; }
    int sample_height() const { return height_ * scale_; }

    Rgb& sample(int sx, int sy) { return samples_[static_cast<std::size_t>(sy) * sample_width() + sx]; }
    const Rgb& sample(int sx, int sy) const {
        return samples_[static_cast<std::size_t>(sy) * sample_width() + sx];
    }
    // The picture position of a sample's centre.
    Vec2 position(int sx, int sy) const {
        return {(static_cast<float>(sx) + 0.5f) / static_cast<float>(scale_),
                (static_cast<float>(sy) + 0.5f) / static_cast<float>(scale_)};
    }
    // Mixes `colour` into a sample with opacity `alpha` (0..1).
    void blend(int sx, int sy, Rgb colour, float alpha) {
        Rgb& s = sample(sx, sy);
        s = mix(s, colour, alpha);
    }

    // Sets every sample to `shader(position)`.
    void paint(const std::function<Rgb(Vec2)>& shader);
    // Replaces every sample by `filter(position, old colour)`: overlays, fog, vignettes.
    void filter(const std::function<Rgb(Vec2, Rgb)>& filter);

    // The finished picture: each pixel the mean of its samples; a canvas of scale 1.
    Canvas downsampled() const;

private:
    int width_, height_, scale_;
    std::vector<Rgb> samples_;
};

}  // namespace vx::picgen
