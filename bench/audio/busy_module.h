// A ProTracker module that keeps all four channels busy, for measuring what rendering costs: a note
// on every channel every row, eight patterns of 64 rows, four looping samples of different lengths.
#pragma once

#include <cstdint>
#include <vector>

namespace vx::bench {

inline std::vector<std::uint8_t> busy_module() {
    std::vector<std::uint8_t> b(1084, 0);
    const int samples = 4;
    const int patterns = 8;
    for (int s = 0; s < 31; ++s) {
        std::uint8_t* header = b.data() + 20 + s * 30;
        header[29] = 1;  // repeat length 1 word: no loop
        if (s >= samples) continue;
        const int words = 256 << s;
        header[22] = static_cast<std::uint8_t>(words >> 8);
        header[23] = static_cast<std::uint8_t>(words);
        header[25] = 48;  // volume
        header[28] = static_cast<std::uint8_t>(words >> 8);
        header[29] = static_cast<std::uint8_t>(words);
    }
    b[950] = patterns;
    b[951] = 127;
    for (int p = 0; p < patterns; ++p) b[952 + p] = static_cast<std::uint8_t>(p);
    b[1080] = 'M';
    b[1081] = '.';
    b[1082] = 'K';
    b[1083] = '.';
    static constexpr int periods[] = {428, 381, 339, 320, 285, 254, 226, 214, 190, 170, 160, 143};
    for (int p = 0; p < patterns; ++p) {
        for (int row = 0; row < 64; ++row) {
            for (int channel = 0; channel < 4; ++channel) {
                const int period = periods[(row * 5 + channel * 7 + p) % 12];
                const int sample = 1 + (channel + row) % samples;
                b.push_back(static_cast<std::uint8_t>((sample & 0xF0) | (period >> 8)));
                b.push_back(static_cast<std::uint8_t>(period));
                b.push_back(static_cast<std::uint8_t>((sample & 0x0F) << 4));
                b.push_back(0);
            }
        }
    }
    // Sample data: saw waves of the samples' lengths.
    for (int s = 0; s < samples; ++s) {
        const int bytes = 2 * (256 << s);
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>((i * (s + 3)) & 0xFF));
    }
    return b;
}

}  // namespace vx::bench
