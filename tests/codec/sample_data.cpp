/*
 * Synthesizes test data from formulas and a seeded generator, with no files or clock involved, so
 * the same arguments give the same bytes on each run. Every generator function owns a Random and
 * draws from it in a fixed order; adding, dropping or moving one draw changes what is generated
 * after it. The picture and module builders append to one growing vector and use resize to
 * zero-fill up to fixed header offsets, so their fields must stay in order. test_samples gathers
 * the results under names for the tests.
 */
#include "sample_data.h"

#include <array>
#include <string_view>

namespace vx::codec::samples {

namespace {

// Does its own arithmetic because the distributions of the standard library may give different
// numbers on different implementations.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {  // splitmix64
        // The sum wraps modulo 2^64, which is defined for unsigned types. The constant is odd, so
        // the state takes all 2^64 values before it repeats, and a seed of 0 works like any other.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1, so n must not be 0. below(4) yields 0, 1, 2 or 3.
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }

private:
    std::uint64_t state_;
};

// Words with accented letters already in code page 437 (as the font has them: 0x93 is ő, 0x96 is ű).
constexpr std::array<std::string_view, 48> words{
    "a", "az", "\x82s", "hogy", "nem", "is", "egy", "volt", "de", "meg", "m\x82g", "csak",
    "program", "g\x82p", "lemez", "j\xa0t\x82k", "zene", "k\x82p", "olvas\xa2", "sz\xa0m", "\xa3j", "r\x82gi",
    "szerkeszt\x93", "mindig", "k\x94sz\x94nj\x81k", "vil\xa0g", "f\x96", "lesz", "t\x94" "bb", "el\x93sz\x94r",
    "the", "and", "of", "to", "disk", "magazine", "issue", "music", "screen", "mouse", "with", "this",
    "demo", "party", "new", "graphics", "code", "sound"};

// Without the limits the cast would wrap: 256 would turn into 0, and -1 into 255.
constexpr std::uint8_t clamp_byte(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// A triangle wave of period 512 over 0..255.
constexpr int triangle(int x) {
    // The % operator keeps the sign of its left side, so 512 is added to bring negative x into
    // range: -1 becomes 511, where the wave is 0, the same as at x = 0.
    const int t = ((x % 512) + 512) % 512;
    return t < 256 ? t : 511 - t;
}

// Low byte first, as PCX headers need it: 640 (0x0280) becomes 0x80, 0x02. Bits above the 16th are
// dropped.
void put_le16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// High byte first, as module headers need it: 1000 (0x03E8) becomes 0x03, 0xE8.
void put_be16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// PCX run-length coding of one row: runs of up to 63, single bytes below 0xC0 as they are.
void encode_pcx_row(Bytes& out, const std::uint8_t* row, std::size_t width) {
    for (std::size_t x = 0; x < width;) {
        std::size_t run = 1;
        while (x + run < width && run < 63 && row[x + run] == row[x]) ++run;
        // A byte with both top bits set reads as a run count, so a lone pixel of 0xC0 or more
        // needs a count of 1 before it: 0xC5 is written as 0xC1, 0xC5. A row of 640 equal pixels
        // becomes ten runs of 63 and one of 10.
        if (run > 1 || row[x] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(row[x]);
        x += run;
    }
}

}  // namespace

Bytes prose(std::size_t size, std::uint64_t seed) {
    Random rng(seed);
    Bytes out;
    // The loop ends only after a whole word, so the text can run past size; the spare 80 bytes
    // cover that without a reallocation.
    out.reserve(size + 80);
    std::size_t column = 0;
    bool sentence_start = true;
    while (out.size() < size) {
        std::string_view word = words[rng.below(words.size())];
        // The 1 stands for the space before the word. At column 66 a word of 5 letters still fits
        // (72), while one of 6 (73) starts a new line, where CR LF takes the place of the space.
        if (column + word.size() + 1 > 72) {
            out.push_back('\r');
            out.push_back('\n');
            column = 0;
        } else if (column > 0) {
            out.push_back(' ');
            ++column;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = word[i];
            // Accented first letters lie outside a to z whether char is signed or not, so they
            // stay as they are.
            if (i == 0 && sentence_start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            out.push_back(static_cast<std::uint8_t>(c));
        }
        column += word.size();
        sentence_start = false;
        // The mark is drawn only when the first draw gives 0, about once in nine words.
        if (rng.below(9) == 0) {
            out.push_back(static_cast<std::uint8_t>(".,!?"[rng.below(4)]));
            ++column;
            sentence_start = true;
        }
    }
    // Cuts to the exact size, even in the middle of a word or between CR and LF.
    out.resize(size);
    return out;
}

Bytes pcx_picture(PictureKind kind) {
    constexpr unsigned width = 640;
    constexpr unsigned height = 480;
    Bytes out;
    // Header: manufacturer 10, version 5, RLE, 8 bits per pixel, window, resolution, 1 plane.
    for (const std::uint8_t b : {10, 5, 1, 8}) out.push_back(b);
    // The window holds the last column and row, not the counts, hence 639 and 479.
    for (unsigned v : {0u, 0u, width - 1, height - 1, 72u, 72u}) put_le16(out, v);
    out.resize(out.size() + 48, 0);  // 16-colour palette, unused
    out.push_back(0);                // reserved
    out.push_back(1);                // planes
    put_le16(out, width);            // bytes per line
    put_le16(out, 1);                // palette info: colour
    // The fields above fill 70 bytes; zeros bring the header to its fixed 128, where the pixel
    // rows start.
    out.resize(128, 0);

    Random rng(kind == PictureKind::plasma ? 11 : 12);
    std::array<std::uint8_t, width> row{};
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const int xi = static_cast<int>(x);
            const int yi = static_cast<int>(y);
            if (kind == PictureKind::plasma) {
                // A smooth field of three waves, quantized to bands of 4 so that rows run.
                const int v = triangle(xi * 2 + yi) + triangle(yi * 3 - xi) + triangle((xi + yi) * 5 / 4) / 2;
                // The sum is at most 255 + 255 + 127 = 637, so the scaling gives 0 to 255 without
                // a clamp. Clearing the two low bits then leaves multiples of 4: 637 becomes 255,
                // then 252.
                row[x] = static_cast<std::uint8_t>((v * 255 / 637) & 0xFC);
            } else {
                // Ordered 4x4 dithering of a diagonal gradient between neighbouring colours, with noise.
                static constexpr std::array<int, 16> bayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
                // The colour in sixteenths: x + y runs from 0 to 1118, giving 0 to 4072, and the
                // noise shifts that by -2 to 2.
                const int level = (xi + yi) * 255 * 16 / (width + height) + static_cast<int>(rng.below(5)) - 2;
                const int threshold = bayer[(y % 4) * 4 + x % 4];
                // The quotient is the colour and the remainder is the share of pixels that take
                // the next one. Level 100 is colour 6 with remainder 4, so the four cells with
                // thresholds 0 to 3 become 7 and the other twelve stay 6.
                row[x] = clamp_byte(level / 16 + ((level % 16) > threshold ? 1 : 0));
            }
        }
        // Coding each row by itself keeps a run from crossing into the next row.
        encode_pcx_row(out, row.data(), width);
    }
    // This marker and the 768 palette bytes after it make up the last 769 bytes of the file, where
    // readers look for them.
    out.push_back(0x0C);
    for (unsigned i = 0; i < 256; ++i) {  // a grey-to-colour ramp
        out.push_back(static_cast<std::uint8_t>(i));
        out.push_back(static_cast<std::uint8_t>(i / 2 + 64));
        out.push_back(static_cast<std::uint8_t>(255 - i));
    }
    return out;
}

Bytes module(unsigned patterns, std::uint64_t seed) {
    Random rng(seed);
    constexpr std::array<unsigned, 12> periods{856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453};
    constexpr unsigned sample_count = 8;
    std::array<unsigned, sample_count> sample_words{};  // sample lengths in 16-bit words
    // Drawn before anything else because the headers and the waveforms at the end must agree on
    // the lengths: 1000 to 3999 words, twice that in bytes.
    for (unsigned& words_of_sample : sample_words) words_of_sample = 1000 + rng.below(3000);

    Bytes out;
    const std::string_view title = "vortamellix tune";
    for (const char c : title) out.push_back(static_cast<std::uint8_t>(c));
    out.resize(20, 0);
    for (unsigned s = 0; s < 31; ++s) {
        const std::string name = s < sample_count ? "sample " + std::to_string(s + 1) : "";
        for (const char c : name) out.push_back(static_cast<std::uint8_t>(c));
        // Pads the name to 22 bytes. Each sample header takes 30 bytes, so this offset is right
        // only if the previous header was written in full.
        out.resize(20 + s * 30 + 22, 0);
        put_be16(out, s < sample_count ? sample_words[s] : 0);
        out.push_back(0);                          // finetune
        out.push_back(s < sample_count ? 64 : 0);  // volume
        put_be16(out, 0);                          // repeat start
        put_be16(out, 1);                          // repeat length
    }
    out.push_back(static_cast<std::uint8_t>(patterns));
    out.push_back(127);
    // The order list always has 128 entries: with 4 patterns it is 0, 1, 2, 3 and then zeros.
    for (unsigned i = 0; i < 128; ++i) out.push_back(static_cast<std::uint8_t>(i < patterns ? i : 0));
    for (const char c : {'M', '.', 'K', '.'}) out.push_back(static_cast<std::uint8_t>(c));

    // Patterns: a bass line, a repeated chord and sparse drums; most cells empty.
    for (unsigned p = 0; p < patterns; ++p) {
        for (unsigned r = 0; r < 64; ++r) {
            for (unsigned channel = 0; channel < 4; ++channel) {
                unsigned sample = 0;
                unsigned period = 0;
                unsigned effect = 0;
                if (channel == 0 && r % 4 == 0) {
                    sample = 1;
                    // Pattern p starts p notes further on in the table, so the bass line differs
                    // between neighbouring patterns.
                    period = periods[(r / 4 + p) % 12] * 2;
                } else if (channel == 1 && r % 8 == 0) {
                    sample = 2 + rng.below(2);
                    period = periods[rng.below(12)];
                    effect = 0xC00 | rng.below(64);
                } else if (channel == 3 && rng.below(4) == 0) {
                    sample = 5 + rng.below(3);
                    period = periods[0] / 2;
                }
                // The sample number is split around the 12-bit period: its high nibble goes here
                // and its low nibble into the third byte, above the top 4 bits of the effect.
                // Sample 1 with period 1712 (0x6B0) and no effect becomes 06 B0 10 00.
                out.push_back(static_cast<std::uint8_t>((sample & 0xF0) | (period >> 8)));
                out.push_back(static_cast<std::uint8_t>(period));
                out.push_back(static_cast<std::uint8_t>(((sample & 0x0F) << 4) | (effect >> 8)));
                out.push_back(static_cast<std::uint8_t>(effect));
            }
        }
    }
    // Samples: triangle and square waves, a decaying noise burst.
    for (unsigned s = 0; s < sample_count; ++s) {
        const unsigned length = sample_words[s] * 2;
        const unsigned wave_period = 16 + s * 8;
        for (unsigned i = 0; i < length; ++i) {
            int v = 0;
            if (s % 3 == 0) {
                // One wave_period of bytes covers the triangle's 512 steps, and subtracting 128
                // centres it on -128 to 127.
                v = triangle(static_cast<int>(i * 512 / wave_period)) - 128;
            } else if (s % 3 == 1) {
                v = (i % wave_period) < wave_period / 2 ? 90 : -90;
            } else {
                v = static_cast<int>(rng.below(256)) - 128;
            }
            // Falls from 256 at the first byte to 0 at the last, so v keeps its full value at the
            // start and fits a signed byte throughout. Halfway through, a 90 becomes 45.
            const int decay = static_cast<int>(length - i) * 256 / static_cast<int>(length);
            out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(v * decay / 256)));
        }
    }
    return out;
}

Bytes random_bytes(std::size_t size, std::uint64_t seed) {
    Random rng(seed);
    Bytes out(size);
    // Keeps the low 8 bits of one draw per byte.
    for (auto& b : out) b = static_cast<std::uint8_t>(rng.next());
    return out;
}

// The names become parts of GoogleTest test names, so they must be unique and hold only letters,
// digits and underscores.
std::vector<Sample> test_samples() {
    std::vector<Sample> samples;
    samples.push_back({"empty", {}});
    samples.push_back({"one_byte", {0x41}});
    samples.push_back({"two_bytes", {0xC1, 0xC1}});
    samples.push_back({"zeros_100k", Bytes(100000, 0)});
    for (std::size_t size : {4095u, 4096u, 4097u, 8191u, 8192u, 8193u, 32768u, 36865u}) {
        // The size is also the seed, so the shorter texts are not just prefixes of the longer
        // ones.
        samples.push_back({"prose_" + std::to_string(size), prose(size, size)});
    }
    samples.push_back({"all_byte_values", [] {
                           Bytes b;
                           // 7 is odd, so i * 7 modulo 256 takes each byte value once per pass;
                           // the three passes make 768 bytes.
                           for (unsigned r = 0; r < 3; ++r)
                               for (unsigned i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i * 7 + r));
                           return b;
                       }()});
    samples.push_back({"pcx_plasma", pcx_picture(PictureKind::plasma)});
    samples.push_back({"pcx_dithered", pcx_picture(PictureKind::dithered)});
    samples.push_back({"module", module(4, 3)});
    samples.push_back({"random_20000", random_bytes(20000, 5)});
    // Repeats at a distance that only the 4,096-byte dictionary reaches.
    samples.push_back({"period_3000", [] {
                           Bytes block = random_bytes(3000, 9);
                           Bytes b;
                           for (int i = 0; i < 4; ++i) b.insert(b.end(), block.begin(), block.end());
                           return b;
                       }()});
    return samples;
}

}  // namespace vx::codec::samples
