// From true colour to 256 colours: a palette found by median cut refined with k-means, both on the
// picture's colour histogram in Oklab, then every pixel matched to its nearest palette colour with
// serpentine Floyd–Steinberg error diffusion. Colours are taken at the VGA's 6-bit precision throughout,
// since that is what the display shows. Deterministic: no randomness, a fixed order everywhere.
#pragma once

#include "canvas.h"
#include "indexed_image.h"

namespace vx::picgen {

struct QuantiseOptions {
    // Share of each pixel's matching error passed on to its neighbours: 0 matches plainly (crisp pixel
    // art), 1 is full Floyd–Steinberg; a little below 1 keeps smooth gradients from looking noisy.
    float dither_strength = 0.8f;
    int kmeans_rounds = 6;
};

// `picture` must be a canvas of scale 1 (a finished, downsampled picture).
art_kit::IndexedImage quantise(const Canvas& picture, const QuantiseOptions& options = {});

}  // namespace vx::picgen
