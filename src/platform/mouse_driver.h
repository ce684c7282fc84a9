// The mouse driver's own state (int 33h): whether a mouse is installed, its pointer position in
// driver units and the ranges that position is held in.
#pragma once

#include <cstdint>

namespace vx::platform {

struct MouseState {
    std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

class MouseDriver {
public:
    // After a reset, as a Microsoft driver leaves a 640x480 screen: the ranges are the screen and the
    // pointer stands at its centre, hidden.
    static constexpr int default_max_x = 639;
    static constexpr int default_max_y = 479;

    explicit MouseDriver(bool installed = true) : installed_(installed) {}

    bool installed() const { return installed_; }
    void set_installed(bool installed) { installed_ = installed; }
    bool visible() const { return visible_; }

    void reset();
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    // Moves the pointer; the position is held inside the ranges.
    void set_position(int x, int y);
    // A range given upside down is taken the right way round, as the driver does; the position is
    // then held inside the new range.
    void set_horizontal_range(int min, int max);
    void set_vertical_range(int min, int max);

    int x() const { return x_; }
    int y() const { return y_; }
    int min_x() const { return min_x_; }
    int max_x() const { return max_x_; }
    int min_y() const { return min_y_; }
    int max_y() const { return max_y_; }

private:
    void clamp();

    bool installed_;
    bool visible_ = false;
    int x_ = 320;
    int y_ = 240;
    int min_x_ = 0;
    int max_x_ = default_max_x;
    int min_y_ = 0;
    int max_y_ = default_max_y;
};

}  // namespace vx::platform
