#include "backends/sdl/sdl_keys.h"

#include <utility>

#include "data/code_page.h"
#include "host/utf8_decoder.h"

namespace vx::platform {

namespace {

// IBM PC/AT keyboard, scan code set 1, by physical key. The E0-prefixed keys (right Ctrl and Alt,
// the arrow block, keypad Enter and /) report their final byte, which is what port 0x60 holds last.
constexpr std::pair<SDL_Scancode, std::uint8_t> set1_codes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},    {SDL_SCANCODE_1, 0x02},          {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},         {SDL_SCANCODE_4, 0x05},          {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},         {SDL_SCANCODE_7, 0x08},          {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},         {SDL_SCANCODE_0, 0x0B},          {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},    {SDL_SCANCODE_BACKSPACE, 0x0E},  {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},         {SDL_SCANCODE_W, 0x11},          {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},         {SDL_SCANCODE_T, 0x14},          {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},         {SDL_SCANCODE_I, 0x17},          {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},         {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},    {SDL_SCANCODE_LCTRL, 0x1D},      {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},         {SDL_SCANCODE_D, 0x20},          {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},         {SDL_SCANCODE_H, 0x23},          {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},         {SDL_SCANCODE_L, 0x26},          {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29},     {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_NONUSHASH, 0x2B},  {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},         {SDL_SCANCODE_C, 0x2E},          {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},         {SDL_SCANCODE_N, 0x31},          {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},     {SDL_SCANCODE_PERIOD, 0x34},     {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},     {SDL_SCANCODE_CAPSLOCK, 0x3A},   {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},        {SDL_SCANCODE_F3, 0x3D},         {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},        {SDL_SCANCODE_F6, 0x40},         {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},        {SDL_SCANCODE_F9, 0x43},         {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},      {SDL_SCANCODE_KP_9, 0x49},       {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},      {SDL_SCANCODE_KP_5, 0x4C},       {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},   {SDL_SCANCODE_KP_1, 0x4F},       {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},      {SDL_SCANCODE_KP_0, 0x52},       {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57},   {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, 0x1C},  {SDL_SCANCODE_RCTRL, 0x1D},      {SDL_SCANCODE_KP_DIVIDE, 0x35},
    {SDL_SCANCODE_PRINTSCREEN, 0x37}, {SDL_SCANCODE_RALT, 0x38},     {SDL_SCANCODE_PAUSE, 0x45},
    {SDL_SCANCODE_HOME, 0x47},      {SDL_SCANCODE_UP, 0x48},         {SDL_SCANCODE_PAGEUP, 0x49},
    {SDL_SCANCODE_LEFT, 0x4B},      {SDL_SCANCODE_RIGHT, 0x4D},      {SDL_SCANCODE_END, 0x4F},
    {SDL_SCANCODE_DOWN, 0x50},      {SDL_SCANCODE_PAGEDOWN, 0x51},   {SDL_SCANCODE_INSERT, 0x52},
    {SDL_SCANCODE_DELETE, 0x53},    {SDL_SCANCODE_LGUI, 0x5B},       {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D},
};

bool is_modifier_or_lock(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: case SDL_SCANCODE_LGUI: case SDL_SCANCODE_RGUI:
        case SDL_SCANCODE_MODE: case SDL_SCANCODE_CAPSLOCK: case SDL_SCANCODE_NUMLOCKCLEAR:
        case SDL_SCANCODE_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

bool is_keypad_text_key(SDL_Keycode key, bool num_lock) {
    switch (key) {
        case SDLK_KP_DIVIDE: case SDLK_KP_MULTIPLY: case SDLK_KP_MINUS: case SDLK_KP_PLUS:
            return true;
        case SDLK_KP_0: case SDLK_KP_1: case SDLK_KP_2: case SDLK_KP_3: case SDLK_KP_4: case SDLK_KP_5:
        case SDLK_KP_6: case SDLK_KP_7: case SDLK_KP_8: case SDLK_KP_9: case SDLK_KP_PERIOD:
            return num_lock;
        default:
            return false;
    }
}

// Keys without a character carry SDL's scancode bit; a printable key's code is its character.
bool is_printable(SDL_Keycode key) { return (key & SDLK_SCANCODE_MASK) == 0 && key >= SDLK_SPACE && key != SDLK_DELETE; }

// AltGr (shown as Mode or as right Alt) types the third letter of a key, so it does not suppress text.
bool ctrl_or_alt_held(std::uint16_t modifiers) {
    const bool alt_gr = (modifiers & (KMOD_MODE | KMOD_RALT)) != 0;
    return !alt_gr && (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0;
}

}  // namespace

std::optional<std::uint8_t> set1_scan_code(SDL_Scancode scancode) {
    for (const auto& [key, code] : set1_codes) {
        if (key == scancode) return code;
    }
    return std::nullopt;
}

bool key_produces_text(SDL_Keycode key, std::uint16_t modifiers) {
    if (ctrl_or_alt_held(modifiers)) return false;
    return is_keypad_text_key(key, (modifiers & KMOD_NUM) != 0) || is_printable(key);
}

std::optional<std::uint8_t> bios_character(SDL_Scancode scancode, SDL_Keycode key, std::uint16_t modifiers) {
    switch (key) {
        case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
        case SDLK_ESCAPE: return 27;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        default: break;
    }
    const bool ctrl = (modifiers & KMOD_CTRL) != 0 && (modifiers & (KMOD_ALT | KMOD_MODE)) == 0;
    if (ctrl && key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint8_t>(key - SDLK_a + 1);
    // Printable keys type through text events (or, with Ctrl or Alt, nothing); modifiers type nothing.
    if (is_printable(key) || key_produces_text(key, modifiers)) return std::nullopt;
    if (is_modifier_or_lock(scancode) || !set1_scan_code(scancode)) return std::nullopt;
    return 0;
}

std::vector<std::uint8_t> code_page_bytes_of_text(const char* utf8) {
    std::vector<std::uint8_t> bytes;
    for (const char32_t c : decode_utf8(utf8)) {
        if (c < 0x20) continue;  // text events carry no control characters; never type one
        if (const std::optional<std::uint8_t> byte = data::byte_of(c)) bytes.push_back(*byte);
    }
    return bytes;
}

}  // namespace vx::platform
