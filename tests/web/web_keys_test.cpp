// The page's keys as the PC's: DOM key codes to set-1 scan codes, typed characters to the BIOS's
// code-page bytes (the Hungarian letters included), the control keys and the keys that type nothing.
#include "backends/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/code_page.h"

namespace vx::platform::web {
namespace {

TEST(WebKeys, ScanCodesFollowTheKeysPlaceOnThePcKeyboard) {
    struct Case {
        const char* code;
        std::optional<std::uint8_t> scan;
    };
    for (const Case& c : {Case{"Escape", 0x01}, Case{"Digit1", 0x02}, Case{"Digit0", 0x0B}, Case{"KeyQ", 0x10},
                          Case{"KeyI", 0x17}, Case{"KeyN", 0x31}, Case{"Enter", 0x1C}, Case{"NumpadEnter", 0x1C},
                          Case{"Space", 0x39}, Case{"F10", 0x44}, Case{"F12", 0x58}, Case{"ArrowUp", 0x48},
                          Case{"IntlBackslash", 0x56}, Case{"AltRight", 0x38}, Case{"Lang1", std::nullopt},
                          Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(set1_scan_code(c.code), c.scan);
    }
}

TEST(WebKeys, CharactersAreTheirCodePageBytesAndControlKeysTheirAsciiCodes) {
    struct Case {
        const char* code;
        const char* key;
        KeyModifiers modifiers;
        std::optional<std::uint8_t> character;
    };
    const auto byte = [](char32_t c) { return data::byte_of(c); };
    for (const Case& c : {
             Case{"KeyI", "i", {}, 'i'},
             Case{"KeyI", "I", {}, 'I'},
             Case{"Digit0", "ö", {}, byte(U'ö')},  // a Hungarian keyboard: ö where 0 is on a US one
             Case{"Quote", "á", {}, byte(U'á')},
             Case{"BracketLeft", "ő", {}, byte(U'ő')},
             Case{"Backslash", "ű", {}, byte(U'ű')},
             Case{"Semicolon", "É", {}, byte(U'É')},
             Case{"Enter", "Enter", {}, 13},
             Case{"Escape", "Escape", {}, 27},
             Case{"Backspace", "Backspace", {}, 8},
             Case{"Tab", "Tab", {}, 9},
             Case{"KeyA", "a", {.ctrl = true}, 1},
             Case{"KeyZ", "z", {.ctrl = true}, 26},
             Case{"KeyX", "x", {.alt = true}, std::nullopt},  // Alt+key types nothing
             Case{"ArrowUp", "ArrowUp", {}, 0},                // a key without a character: code 0
             Case{"F1", "F1", {}, 0},
             Case{"ShiftLeft", "Shift", {}, std::nullopt},     // modifiers and locks type nothing
             Case{"CapsLock", "CapsLock", {}, std::nullopt},
             Case{"KeyQ", "€", {}, std::nullopt},              // no glyph in the code page
             Case{"", "MediaPlayPause", {}, std::nullopt},     // no PC key
         }) {
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        EXPECT_EQ(bios_character(c.code, c.key, c.modifiers), c.character);
    }
    ASSERT_TRUE(byte(U'ő').has_value());
    ASSERT_TRUE(byte(U'ű').has_value());
}

}  // namespace
}  // namespace vx::platform::web
