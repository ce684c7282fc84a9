// The Oklab colour space (Björn Ottosson, 2020): distances in it follow perceived differences, which is
// what the palette search and the colour matching need.
#pragma once

#include "color.h"

namespace vx::picgen {

struct Lab {
    float l = 0, a = 0, b = 0;
};

constexpr float distance_squared(Lab x, Lab y) {
    const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

Lab to_oklab(Rgb display);
Rgb from_oklab(Lab lab);

}  // namespace vx::picgen
