// The anchor of the reader's window: a bare SDL window of a given size (or one filling the screen)
// drawn the way the reader's is, and nothing else. It picks the renderer by the reader's own rule
// (render_path.h), uploads a 640x480 picture to a streaming texture, pre-scales it by the largest
// whole number into a target texture and draws that linearly into the largest 4:3 rectangle on
// black (letterbox.h), then shows a 64-frame fade of the picture the same way. Prints, in
// milliseconds of CPU (user + system, every thread):
//   open MS    SDL started, the window opened and its first picture shown
//   fade MS    the 64-frame fade after it
// Its peak resident set size is the memory benchmark's anchor for the reader's window.
//
// Usage: bare_window WIDTH HEIGHT   (needs a display)
#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backends/sdl/graphics_clues.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/render_path.h"
#include "support/cpu_usage.h"

namespace {

using vx::platform::Size;

int fail(const char* what) {
    std::fprintf(stderr, "bare_window: %s: %s\n", what, SDL_GetError());
    return 1;
}

// A picture of 640x480 0xRRGGBB words: bands of colour at brightness LEVEL (0..63).
void paint(std::vector<std::uint32_t>& pixels, int level) {
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t c = static_cast<std::uint32_t>(((x * 7 + y * 3) & 255) * level / 63);
            pixels[static_cast<std::size_t>(y) * 640 + x] = c << 16 | (255 - c) << 8 | (c / 2);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 0;
    const int height = argc == 3 ? std::atoi(argv[2]) : 0;
    if (width < 640 || height < 480) {
        std::fprintf(stderr, "usage: bare_window WIDTH HEIGHT   (at least 640 480)\n");
        return 2;
    }
    const double start = vx::bench::cpu_seconds();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL");
    SDL_Window* window = SDL_CreateWindow("bare window", 0, 0, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) return fail("window");
    const vx::platform::RenderPath path = vx::platform::choose_render_path(vx::platform::gather_graphics_clues(window));
    if (path == vx::platform::RenderPath::software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, path == vx::platform::RenderPath::software ? SDL_RENDERER_SOFTWARE : 0);
    if (renderer == nullptr) return fail("renderer");
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    if (texture == nullptr) return fail("texture");

    Size drawable;
    SDL_GetRendererOutputSize(renderer, &drawable.width, &drawable.height);
    const vx::platform::PictureRect picture = vx::platform::picture_rect(drawable, vx::platform::PictureScaling::fit);
    const Size prescaled = vx::platform::prescaled_size({640, 480}, {picture.width, picture.height});
    SDL_Texture* prescale = nullptr;
    if (prescaled != Size{640, 480}) {
        prescale = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, prescaled.width,
                                     prescaled.height);
        if (prescale == nullptr) return fail("pre-scale texture");
        SDL_SetTextureScaleMode(prescale, SDL_ScaleModeLinear);
    } else {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }

    std::vector<std::uint32_t> pixels(640 * 480);
    const auto show = [&](int level) {
        paint(pixels, level);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
        SDL_Texture* source = texture;
        if (prescale != nullptr) {
            SDL_SetRenderTarget(renderer, prescale);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            source = prescale;
        }
        const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, source, nullptr, &target);
        SDL_RenderPresent(renderer);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
    };
    show(63);
    const double opened = vx::bench::cpu_seconds();
    for (int level = 63; level >= 0; --level) {
        show(level);
        SDL_Delay(14);  // about a frame at 60 Hz, as the reader paces its fades
    }
    const double faded = vx::bench::cpu_seconds();
    std::printf("open %.1f\nfade %.1f\n", (opened - start) * 1e3, (faded - opened) * 1e3);
    SDL_DestroyTexture(prescale);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
