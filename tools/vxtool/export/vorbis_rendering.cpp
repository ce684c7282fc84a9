#include "export/vorbis_rendering.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>

#include "tool_error.h"

namespace vx::tool::exporting {
namespace {

constexpr int sample_rate = 44100;
constexpr float quality = 0.3f;  // about 112 kbit/s for stereo
constexpr std::size_t block_frames = 4096;
constexpr std::size_t longest_frames = std::size_t{20} * 60 * sample_rate;

// The encoder's state, released in the order libvorbis wants.
class VorbisEncoder {
public:
    VorbisEncoder(const VorbisTags& tags, const std::string& name) : name_(name) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 2, sample_rate, quality) != 0) {
            vorbis_info_clear(&info_);
            throw ToolError(place(name) + "the Vorbis encoder refuses 44.1 kHz stereo");
        }
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "TITLE", tags.title.c_str());
        vorbis_comment_add_tag(&comment_, "ALBUM", tags.album.c_str());
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, 44);

        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) append(page);  // the headers on pages of their own
    }
    ~VorbisEncoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // `left` and `right` hold `frames` samples; no frames ends the stream.
    void encode(const float* left, const float* right, std::size_t frames) {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
            std::copy_n(left, frames, buffer[0]);
            std::copy_n(right, frames, buffer[1]);
        }
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) append(page);
            }
        }
        if (frames == 0) {
            ogg_page page;
            while (ogg_stream_flush(&stream_, &page) != 0) append(page);
        }
    }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void append(const ogg_page& page) {
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    std::string name_;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> render_to_vorbis(std::span<const std::uint8_t> module_bytes, const VorbisTags& tags,
                                           const std::string& name) {
    std::unique_ptr<openmpt::module> module;
    try {
        module = std::make_unique<openmpt::module>(module_bytes.data(), module_bytes.size());
    } catch (const std::exception& error) {
        throw ToolError(place(name) + "not a module libopenmpt can play (" + error.what() + ")");
    }
    module->set_repeat_count(0);
    VorbisEncoder encoder(tags, name);
    std::vector<float> left(block_frames), right(block_frames);
    for (std::size_t rendered = 0; rendered < longest_frames;) {
        const std::size_t frames = module->read(sample_rate, block_frames, left.data(), right.data());
        if (frames == 0) break;
        encoder.encode(left.data(), right.data(), frames);
        rendered += frames;
    }
    encoder.encode(nullptr, nullptr, 0);
    return encoder.take();
}

}  // namespace vx::tool::exporting
