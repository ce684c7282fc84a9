// Format notes. A ProTracker "M.K." module, all numbers big-endian:
//   0     20 bytes   song name, padded with zeros
//   20    31 x 30    instruments: 22-byte name, length in words (2), finetune (low nibble, signed),
//                    volume 0..64, repeat offset in words (2), repeat length in words (2; 1 = no loop)
//   950   1 byte     song length (positions played)
//   951   1 byte     127, the restart byte ProTracker writes
//   952   128 bytes  order table: a pattern number per position
//   1080  "M.K."     the 4-channel, 31-instrument tag
//   1084  patterns, as many as the highest number in the order table + 1: 64 rows x 4 channels x 4 bytes
//                    byte 0: instrument high nibble | period bits 8..11;  byte 1: period bits 0..7
//                    byte 2: instrument low nibble << 4 | effect command;  byte 3: effect parameter
//   then the samples' bytes, signed 8-bit, in instrument order.

#include "module.h"

#include "notes.h"

#include <algorithm>

namespace vx::modcompose {

namespace {

void put_text(std::vector<std::uint8_t>& out, const std::string& text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
}

void put_word(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void put_instrument(std::vector<std::uint8_t>& out, const Sample* sample) {
    if (!sample) {
        put_text(out, "", 22);
        put_word(out, 0);
        out.push_back(0);
        out.push_back(0);
        put_word(out, 0);
        put_word(out, 1);
        return;
    }
    put_text(out, sample->name, 22);
    put_word(out, sample->data.size() / 2);
    out.push_back(static_cast<std::uint8_t>(sample->finetune & 0x0F));
    out.push_back(static_cast<std::uint8_t>(sample->volume));
    put_word(out, sample->loop_length > 0 ? sample->loop_start / 2 : 0);
    put_word(out, sample->loop_length > 0 ? sample->loop_length / 2 : 1);
}

void put_cell(std::vector<std::uint8_t>& out, const Cell& cell) {
    const int period = cell.note ? amiga_periods.at(*cell.note) : 0;
    const Effect effect = cell.effect.value_or(Effect{});
    out.push_back(static_cast<std::uint8_t>((cell.instrument & 0xF0) | (period >> 8)));
    out.push_back(static_cast<std::uint8_t>(period & 0xFF));
    out.push_back(static_cast<std::uint8_t>(((cell.instrument & 0x0F) << 4) | effect.command));
    out.push_back(static_cast<std::uint8_t>(effect.parameter));
}

}  // namespace

std::vector<std::uint8_t> write_mod(const Module& module) {
    std::vector<std::uint8_t> out;
    put_text(out, module.title, 20);
    for (std::size_t slot = 0; slot < max_instruments; ++slot) {
        put_instrument(out, slot < module.samples.size() ? &module.samples[slot] : nullptr);
    }
    out.push_back(static_cast<std::uint8_t>(module.order.size()));
    out.push_back(127);
    for (std::size_t position = 0; position < max_song_length; ++position) {
        out.push_back(static_cast<std::uint8_t>(position < module.order.size() ? module.order[position] : 0));
    }
    put_text(out, "M.K.", 4);

    // The loaders count patterns from the order table, so exactly that many are written.
    const int pattern_count = *std::max_element(module.order.begin(), module.order.end()) + 1;
    for (int number = 0; number < pattern_count; ++number) {
        for (const Row& row : module.patterns.at(number)) {
            for (const Cell& cell : row) {
                put_cell(out, cell);
            }
        }
    }
    for (const Sample& sample : module.samples) {
        for (const std::int8_t value : sample.data) {
            out.push_back(static_cast<std::uint8_t>(value));
        }
    }
    return out;
}

}  // namespace vx::modcompose
