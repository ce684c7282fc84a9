// The music benchmark's second anchor: an SDL audio device opened the way the reader opens it (16-bit
// stereo, 1,024 frames a callback) on the same driver, its callback writing silence. What it costs is
// what any player pays to hand sound to that device, beside rendering it.
//
// Usage: bare_audio_device RATE SECONDS   prints its CPU as a percentage of one core
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void write_silence(void*, Uint8* stream, int length) { std::memset(stream, 0, static_cast<std::size_t>(length)); }

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0 || std::atof(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: bare_audio_device RATE SECONDS\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "bare_audio_device: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = std::atoi(argv[1]);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = write_silence;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        std::fprintf(stderr, "bare_audio_device: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    SDL_Delay(500);  // the device's start is not part of playing
    const double before = cpu_seconds();
    const Uint64 start = SDL_GetTicks64();
    SDL_Delay(static_cast<Uint32>(std::atof(argv[2]) * 1000));
    const double wall = static_cast<double>(SDL_GetTicks64() - start) / 1000.0;
    std::printf("%.3f\n", 100.0 * (cpu_seconds() - before) / wall);
    SDL_CloseAudioDevice(device);
    SDL_Quit();
    return 0;
}
