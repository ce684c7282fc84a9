// The anchor of the character reader's idle figure: a program that waits for a key by polling its
// terminal in a loop (non-blocking reads, no sleep), for the given number of seconds.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

int main(int argc, char** argv) {
    const auto seconds = std::chrono::seconds(argc > 1 ? std::atoi(argv[1]) : 10);
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    const auto end = std::chrono::steady_clock::now() + seconds;
    char key = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (read(STDIN_FILENO, &key, 1) == 1) break;
    }
    return 0;
}
