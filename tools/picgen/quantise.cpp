/*
 * Turns a canvas into 256-colour indices by way of a histogram, a palette and one ordered walk
 * over the pixels. The histogram vector is shared between the palette steps: median_cut reorders
 * it in place while its boxes refer to index ranges in it, and refine_with_kmeans then only reads
 * it. The palette is rounded and sorted before the first pixel is matched, so that both the stored
 * indices and the diffused errors refer to the final colours.
 */
#include "quantise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "oklab.h"

namespace vx::picgen {
namespace {

constexpr int palette_size = 256;

// Rounds to the nearest level: 0.5 gives 31.5 and so level 32. The clamp keeps the result within 0
// to 63, which the key packing in colour_histogram relies on.
int to_level(float v) { return static_cast<int>(std::lround(clamp01(v) * 63.0f)); }

// A picture's colour made safe to match: in range, and a stray NaN of a shader taken as black rather
// than let it poison the error diffusion of the rest of the picture.
Rgb matchable(Rgb c) {
    // NaN compares false with everything, so a clamp by comparison could let it through; it is
    // tested for first.
    auto safe = [](float v) { return std::isnan(v) ? 0.0f : clamp01(v); };
    return {safe(c.r), safe(c.g), safe(c.b)};
}
// Takes the same route through 8-bit values as the palette entries in quantise, so equal levels
// give equal colours in both places.
float from_level(int level) { return static_cast<float>(art_kit::from_dac_level(level)) / 255.0f; }

// One distinct 6-bit colour of the picture and how many pixels have it.
struct HistogramColour {
    Lab lab;
    double weight;
};

std::vector<HistogramColour> colour_histogram(const Canvas& picture) {
    // Three 6-bit levels make an 18-bit key, red highest: levels 1, 2, 3 give 4096 + 128 + 3 =
    // 4227. Walking the keys upwards makes the histogram's order independent of where the colours
    // lie in the picture.
    std::vector<std::uint32_t> counts(1u << 18, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb c = matchable(picture.sample(x, y));
            ++counts[static_cast<std::size_t>(to_level(c.r) << 12 | to_level(c.g) << 6 | to_level(c.b))];
        }
    std::vector<HistogramColour> colours;
    for (std::uint32_t key = 0; key < counts.size(); ++key)
        if (counts[key] != 0) {
            const Rgb c{from_level(static_cast<int>(key >> 12)), from_level(static_cast<int>((key >> 6) & 63)),
                        from_level(static_cast<int>(key & 63))};
            colours.push_back({to_oklab(c), static_cast<double>(counts[key])});
        }
    return colours;
}

float component(const Lab& lab, int axis) { return axis == 0 ? lab.l : axis == 1 ? lab.a : lab.b; }

// A box of the median cut: a range of the histogram, with its spread.
struct Box {
    // Half-open: `end` is one past the box's last colour.
    std::size_t begin, end;
    double error;  // weighted squared distance of its colours from their mean
    int widest_axis;
};

// The range must hold at least one colour, because the mean divides by its total weight.
Box measure(std::vector<HistogramColour>& colours, std::size_t begin, std::size_t end) {
    double weight = 0, mean[3] = {0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        weight += colours[i].weight;
        for (int axis = 0; axis < 3; ++axis) mean[axis] += colours[i].weight * component(colours[i].lab, axis);
    }
    for (double& m : mean) m /= weight;
    double spread[3] = {0, 0, 0};
    for (std::size_t i = begin; i < end; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            const double d = component(colours[i].lab, axis) - mean[axis];
            spread[axis] += colours[i].weight * d * d;
        }
    // max_element returns the first of equal values, so ties go to lightness, then to a.
    const int widest = static_cast<int>(std::max_element(spread, spread + 3) - spread);
    return {begin, end, spread[0] + spread[1] + spread[2], widest};
}

// The boxes always tile the whole histogram without gaps or overlap. Sorting one box moves colours
// only inside its own range, so the others stay valid. The result has fewer than 256 centres when
// the histogram has fewer colours.
std::vector<Lab> median_cut(std::vector<HistogramColour>& colours) {
    std::vector<Box> boxes{measure(colours, 0, colours.size())};
    while (boxes.size() < palette_size) {
        // Split the box that contributes most error; a box of one colour cannot be split.
        auto worst = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            if (it->end - it->begin > 1 && (worst == boxes.end() || it->error > worst->error)) worst = it;
        if (worst == boxes.end()) break;
        // A copy, since *worst is overwritten below while the old end is still needed for the
        // second half.
        const Box box = *worst;
        const int axis = box.widest_axis;
        std::stable_sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                         colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                         [axis](const HistogramColour& x, const HistogramColour& y) {
                             return component(x.lab, axis) < component(y.lab, axis);
                         });
        double total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) total += colours[i].weight;
        double running = 0;
        std::size_t cut = box.begin + 1;
        // Stops before the last colour so that both halves keep at least one. With weights 1, 1, 6
        // the running sum only reaches 2 of the wanted 4, and the cut falls after the second
        // colour, leaving the heavy one alone.
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            running += colours[i].weight;
            cut = i + 1;
            if (running >= total / 2) break;
        }
        *worst = measure(colours, box.begin, cut);
        boxes.push_back(measure(colours, cut, box.end));
    }
    std::vector<Lab> centres;
    for (const Box& box : boxes) {
        double weight = 0, l = 0, a = 0, b = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            weight += colours[i].weight;
            l += colours[i].weight * colours[i].lab.l;
            a += colours[i].weight * colours[i].lab.a;
            b += colours[i].weight * colours[i].lab.b;
        }
        centres.push_back({static_cast<float>(l / weight), static_cast<float>(a / weight),
                           static_cast<float>(b / weight)});
    }
    return centres;
}

// The strict comparison gives ties to the lowest index, so the repeated entries with which
// quantise pads the palette are not picked over the original.
std::size_t nearest(const std::vector<Lab>& centres, Lab lab) {
    std::size_t best = 0;
    float best_distance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const float d = distance_squared(centres[i], lab);
        if (d < best_distance) best_distance = d, best = i;
    }
    return best;
}

void refine_with_kmeans(std::vector<Lab>& centres, const std::vector<HistogramColour>& colours, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        // Sums are gathered apart from the centres, so that every colour of a round is assigned
        // against the same, unmoved centres.
        std::vector<double> weight(centres.size(), 0), l(centres.size(), 0), a(centres.size(), 0),
            b(centres.size(), 0);
        for (const HistogramColour& c : colours) {
            const std::size_t k = nearest(centres, c.lab);
            weight[k] += c.weight;
            l[k] += c.weight * c.lab.l;
            a[k] += c.weight * c.lab.a;
            b[k] += c.weight * c.lab.b;
        }
        // A centre that attracted no colour stays where it is; this avoids dividing by zero and
        // keeps the number of centres unchanged.
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (weight[k] > 0)
                centres[k] = {static_cast<float>(l[k] / weight[k]), static_cast<float>(a[k] / weight[k]),
                              static_cast<float>(b[k] / weight[k])};
    }
}

}  // namespace

art_kit::IndexedImage quantise(const Canvas& picture, const QuantiseOptions& options) {
    // The loops below use picture coordinates as sample coordinates, and the two coincide only at
    // scale 1.
    if (picture.scale() != 1) throw std::invalid_argument("quantise takes a downsampled picture");
    std::vector<HistogramColour> colours = colour_histogram(picture);
    std::vector<Lab> centres = median_cut(colours);
    refine_with_kmeans(centres, colours, options.kmeans_rounds);

    // The palette at DAC precision, darkest first; matching uses exactly these colours.
    struct Entry {
        art_kit::Rgb8 stored;
        Rgb shown;
        Lab lab;
    };
    std::vector<Entry> entries;
    // Averages need not lie on the 6-bit grid, so each centre is rounded to it, and its Lab value
    // is computed again from the rounded colour. Two centres may round to the same entry.
    for (const Lab& centre : centres) {
        const Rgb c = from_oklab(centre);
        const art_kit::Rgb8 stored{art_kit::from_dac_level(to_level(c.r)), art_kit::from_dac_level(to_level(c.g)), art_kit::from_dac_level(to_level(c.b))};
        const Rgb shown{stored.r / 255.0f, stored.g / 255.0f, stored.b / 255.0f};
        entries.push_back({stored, shown, to_oklab(shown)});
    }
    // Sorting has to happen before matching, because pixels store positions in this order. The
    // padding then repeats the lightest entry.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.lab.l < y.lab.l; });
    // Unused entries (a picture of fewer than 256 colours) repeat the last one.
    while (entries.size() < palette_size) entries.push_back(entries.back());

    art_kit::IndexedImage result;
    result.width = picture.width();
    result.height = picture.height();
    result.pixels.resize(static_cast<std::size_t>(result.width) * result.height);
    std::vector<Lab> palette_lab;
    for (std::size_t i = 0; i < palette_size; ++i) {
        result.palette[i] = entries[i].stored;
        palette_lab.push_back(entries[i].lab);
    }

    // Serpentine Floyd–Steinberg: even rows left to right, odd rows right to left.
    const int w = result.width;
    // Pixel x uses cell x + 1. Error pushed past either edge lands in a guard cell, which is never
    // read, so the inner loop needs no edge tests.
    std::vector<Rgb> error_here(static_cast<std::size_t>(w) + 2), error_below(static_cast<std::size_t>(w) + 2);
    const float strength = options.dither_strength;
    for (int y = 0; y < result.height; ++y) {
        // After the swap this row still holds errors that have already been used.
        std::fill(error_below.begin(), error_below.end(), Rgb{});
        const bool forward = y % 2 == 0;
        const int step = forward ? 1 : -1;
        for (int i = 0; i < w; ++i) {
            const int x = forward ? i : w - 1 - i;
            const std::size_t e = static_cast<std::size_t>(x) + 1;  // error rows have one guard cell per side
            // The error is later measured from this clamped colour, so any excess outside the
            // range is dropped instead of building up along the row.
            const Rgb wanted = matchable(picture.sample(x, y) + error_here[e]);
            const std::size_t index = nearest(palette_lab, to_oklab(wanted));
            result.pixels[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(index);
            // Matching is done in Oklab, but the error is carried in RGB. The four shares add up
            // to 16/16, so `strength` alone sets how much is passed on.
            const Rgb error = (wanted - entries[index].shown) * strength;
            // `step` mirrors the pattern on odd rows: at width 4 such a row starts at x = 3, cell
            // 4, and the 7/16 share goes to cell 3, the next pixel visited.
            error_here[e + step] = error_here[e + step] + error * (7.0f / 16.0f);
            error_below[e - step] = error_below[e - step] + error * (3.0f / 16.0f);
            error_below[e] = error_below[e] + error * (5.0f / 16.0f);
            error_below[e + step] = error_below[e + step] + error * (1.0f / 16.0f);
        }
        std::swap(error_here, error_below);
    }
    return result;
}

}  // namespace vx::picgen
