#include "backends/web/web_keys.h"

#include <utility>

#include "data/code_page.h"
#include "host/utf8_decoder.h"

namespace vx::platform::web {

namespace {

// IBM PC/AT keyboard, scan code set 1, by the key's place on the keyboard (the DOM's key codes).
constexpr std::pair<std::string_view, std::uint8_t> set1_codes[] = {
    {"Escape", 0x01},       {"Digit1", 0x02},       {"Digit2", 0x03},        {"Digit3", 0x04},
    {"Digit4", 0x05},       {"Digit5", 0x06},       {"Digit6", 0x07},        {"Digit7", 0x08},
    {"Digit8", 0x09},       {"Digit9", 0x0A},       {"Digit0", 0x0B},        {"Minus", 0x0C},
    {"Equal", 0x0D},        {"Backspace", 0x0E},    {"Tab", 0x0F},           {"KeyQ", 0x10},
    {"KeyW", 0x11},         {"KeyE", 0x12},         {"KeyR", 0x13},          {"KeyT", 0x14},
    {"KeyY", 0x15},         {"KeyU", 0x16},         {"KeyI", 0x17},          {"KeyO", 0x18},
    {"KeyP", 0x19},         {"BracketLeft", 0x1A},  {"BracketRight", 0x1B},  {"Enter", 0x1C},
    {"ControlLeft", 0x1D},  {"KeyA", 0x1E},         {"KeyS", 0x1F},          {"KeyD", 0x20},
    {"KeyF", 0x21},         {"KeyG", 0x22},         {"KeyH", 0x23},          {"KeyJ", 0x24},
    {"KeyK", 0x25},         {"KeyL", 0x26},         {"Semicolon", 0x27},     {"Quote", 0x28},
    {"Backquote", 0x29},    {"ShiftLeft", 0x2A},    {"Backslash", 0x2B},     {"KeyZ", 0x2C},
    {"KeyX", 0x2D},         {"KeyC", 0x2E},         {"KeyV", 0x2F},          {"KeyB", 0x30},
    {"KeyN", 0x31},         {"KeyM", 0x32},         {"Comma", 0x33},         {"Period", 0x34},
    {"Slash", 0x35},        {"ShiftRight", 0x36},   {"NumpadMultiply", 0x37}, {"AltLeft", 0x38},
    {"Space", 0x39},        {"CapsLock", 0x3A},     {"F1", 0x3B},            {"F2", 0x3C},
    {"F3", 0x3D},           {"F4", 0x3E},           {"F5", 0x3F},            {"F6", 0x40},
    {"F7", 0x41},           {"F8", 0x42},           {"F9", 0x43},            {"F10", 0x44},
    {"NumLock", 0x45},      {"ScrollLock", 0x46},   {"Numpad7", 0x47},       {"Numpad8", 0x48},
    {"Numpad9", 0x49},      {"NumpadSubtract", 0x4A}, {"Numpad4", 0x4B},     {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},      {"NumpadAdd", 0x4E},    {"Numpad1", 0x4F},       {"Numpad2", 0x50},
    {"Numpad3", 0x51},      {"Numpad0", 0x52},      {"NumpadDecimal", 0x53}, {"IntlBackslash", 0x56},
    {"F11", 0x57},          {"F12", 0x58},          {"NumpadEnter", 0x1C},   {"ControlRight", 0x1D},
    {"NumpadDivide", 0x35}, {"PrintScreen", 0x37},  {"AltRight", 0x38},      {"Pause", 0x45},
    {"Home", 0x47},         {"ArrowUp", 0x48},      {"PageUp", 0x49},        {"ArrowLeft", 0x4B},
    {"ArrowRight", 0x4D},   {"End", 0x4F},          {"ArrowDown", 0x50},     {"PageDown", 0x51},
    {"Insert", 0x52},       {"Delete", 0x53},       {"MetaLeft", 0x5B},      {"MetaRight", 0x5C},
    {"ContextMenu", 0x5D},
};

bool is_modifier_or_lock(std::string_view code) {
    for (const std::string_view name : {"ControlLeft", "ControlRight", "ShiftLeft", "ShiftRight", "AltLeft",
                                        "AltRight", "MetaLeft", "MetaRight", "CapsLock", "NumLock", "ScrollLock"}) {
        if (code == name) return true;
    }
    return false;
}

}  // namespace

std::optional<std::uint8_t> set1_scan_code(std::string_view code) {
    for (const auto& [name, scan] : set1_codes) {
        if (name == code) return scan;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> bios_character(std::string_view code, std::string_view key, KeyModifiers modifiers) {
    if (key == "Enter") return 13;
    if (key == "Escape") return 27;
    if (key == "Backspace") return 8;
    if (key == "Tab") return 9;
    const std::vector<char32_t> characters = decode_utf8(key);
    // A printable key's `key` is its one character; named keys ("ArrowUp", "F1") are longer words.
    const bool printable = characters.size() == 1 && characters[0] >= 0x20;
    if (printable && modifiers.ctrl && !modifiers.alt && key.size() == 1) {
        const char letter = static_cast<char>(key[0] | 0x20);
        if (letter >= 'a' && letter <= 'z') return static_cast<std::uint8_t>(letter - 'a' + 1);
    }
    if (printable) {
        if (modifiers.ctrl || modifiers.alt) return std::nullopt;
        return data::byte_of(characters[0]);
    }
    if (is_modifier_or_lock(code) || !set1_scan_code(code)) return std::nullopt;
    return 0;
}

}  // namespace vx::platform::web
