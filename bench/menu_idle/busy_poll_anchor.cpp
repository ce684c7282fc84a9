// The anchor for the reader's wait on the menu: a 640x480 window with a renderer and one picture shown,
// made as the reader's window is, whose wait for a click is a busy poll of SDL's event queue, as the
// original's wait was a busy poll of the mouse driver. Prints the CPU it used, in percent of one core
// (user + system time), over the wall time given.
//
// Usage: busy_poll_anchor SECONDS   (needs a display)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "support/cpu_usage.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: busy_poll_anchor SECONDS\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "busy_poll_anchor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("busy poll", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    if (window == nullptr) {
        std::fprintf(stderr, "busy_poll_anchor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture = renderer == nullptr ? nullptr
                                               : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                                   SDL_TEXTUREACCESS_STREAMING, 640, 480);
    if (texture == nullptr) {
        std::fprintf(stderr, "busy_poll_anchor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);

    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    const double cpu_before = vx::bench::cpu_seconds();
    while (std::chrono::steady_clock::now() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.2f\n", 100.0 * (vx::bench::cpu_seconds() - cpu_before) / wall);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
