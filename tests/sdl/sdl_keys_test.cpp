#include "backends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace vx::platform {
namespace {

// Set-1 press codes from the IBM PC/AT keyboard's layout (E0-prefixed keys by their final byte).
TEST(Set1ScanCode, KeysThePcHad) {
    // Codes are not unique: without the E0 prefix keypad Enter equals Enter, both 0x1C, so a code
    // cannot be mapped back to one SDL key.
    const struct {
        SDL_Scancode key;
        std::uint8_t code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02},      {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F}, {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_L, 0x26},
        {SDL_SCANCODE_Z, 0x2C},      {SDL_SCANCODE_M, 0x32},      {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_F1, 0x3B},     {SDL_SCANCODE_F10, 0x44},    {SDL_SCANCODE_F11, 0x57},
        {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_UP, 0x48},     {SDL_SCANCODE_LEFT, 0x4B},
        {SDL_SCANCODE_RIGHT, 0x4D},  {SDL_SCANCODE_DOWN, 0x50},   {SDL_SCANCODE_KP_ENTER, 0x1C},
        {SDL_SCANCODE_RALT, 0x38},   {SDL_SCANCODE_NONUSBACKSLASH, 0x56},  // the Hungarian í key
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set1_scan_code(c.key), c.code) << SDL_GetScancodeName(c.key);
    }
    // A key with no code gives an empty optional, not 0, so callers must test for a value first.
    EXPECT_EQ(set1_scan_code(SDL_SCANCODE_F13), std::nullopt);
    EXPECT_EQ(set1_scan_code(SDL_SCANCODE_VOLUMEUP), std::nullopt);
}

TEST(BiosCharacter, ControlKeysCodesOthersZeroTextKeysByText) {
    // The same value as a plain nullopt; the name only records that the key does type, through its
    // text event. The comparison cannot tell the two apart.
    const std::optional<std::uint8_t> by_text = std::nullopt;
    const struct {
        const char* what;
        SDL_Scancode scancode;
        SDL_Keycode key;
        std::uint16_t modifiers;
        // Zero and empty differ: F1 gives the character 0, left Shift gives no character at all.
        // Ctrl with a letter gives its place in the alphabet, so Ctrl+z is 26.
        std::optional<std::uint8_t> character;
    } cases[] = {
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 13},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, 13},
        {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 27},
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 8},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 9},
        {"a types through text", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, by_text},
        {"Shift+a types through text", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, by_text},
        {"AltGr+q types through text", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, by_text},
        {"Ctrl+a", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, 1},
        {"Ctrl+z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, 26},
        {"Alt+x types nothing", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, std::nullopt},
        {"Ctrl+1 types nothing", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, std::nullopt},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, 0},
        {"up arrow", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 0},
        {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, 0},
        {"keypad 8 without Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, 0},
        {"keypad 8 with Num Lock types through text", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, by_text},
        {"left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, std::nullopt},
        {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_NONE, std::nullopt},
        {"a key the PC did not have", SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP, KMOD_NONE, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bios_character(c.scancode, c.key, c.modifiers), c.character) << c.what;
    }
}

TEST(CodePageBytesOfText, HungarianLettersByTheirCodePageByte) {
    // An empty vector means nothing is typed. Whole UTF-8 sequences are converted: é is the two
    // bytes C3 A9 and gives the single byte 0x82, while C3 alone gives none.
    const struct {
        const char* utf8;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a", {'a'}},
        {"Z9", {'Z', '9'}},
        {"é", {0x82}},
        {"á", {0xA0}},
        {"ő", {0x93}},  // the code page's Hungarian changes
        {"ű", {0x96}},
        {"Á", {0x8F}},
        {"Ő", {}},      // no glyph: not typed
        {"€", {}},
        {"\xC3", {}},   // cut-off sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(code_page_bytes_of_text(c.utf8), c.bytes) << c.utf8;
    }
}

}  // namespace
}  // namespace vx::platform
