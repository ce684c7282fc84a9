// The filters the synthesizers share.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::modcompose {

// State-variable filter in the topology-preserving form: stable at every cutoff, so a cutoff can
// sweep from sample to sample.
class StateVariableFilter {
public:
    struct Output {
        double low;
        double band;
        double high;
    };

    // `resonance` 0 gives a gentle slope (Q 0.5); towards 1 the filter rings at its cutoff.
    Output process(double input, double cutoff_hz, double rate_hz, double resonance) {
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff_hz, 10.0, rate_hz * 0.49) / rate_hz);
        const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2_;
        const double band = a1 * ic1_ + a2 * v3;
        const double low = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * band - ic1_;
        ic2_ = 2.0 * low - ic2_;
        return {low, band, input - k * band - low};
    }

private:
    double ic1_ = 0;  // the two integrators' states
    double ic2_ = 0;
};

}  // namespace vx::modcompose
