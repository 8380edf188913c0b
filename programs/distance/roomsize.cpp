// SPDX-License-Identifier: MIT
// A room described by two lengths in feet and inches; each is converted to
// feet and the floor area is printed in square feet.
#include "distance.h"

using namespace console;

struct Room {
    Distance length;
    Distance width;
};

int main() {
    Room dining;
    float l, w;

    dining.length.feet = 13;
    dining.length.inches = 6.5;
    dining.width.feet = 10;
    dining.width.inches = 0.0;

    // The conversion runs in extended precision and is rounded once, when
    // it is stored.
    l = (extended(dining.length.feet) + extended(dining.length.inches) / extended(12)).to_float();
    w = (extended(dining.width.feet) + extended(dining.width.inches) / extended(12)).to_float();

    cout << "\nEsszimmerfl\x84"
            "che betr\x84"
            "gt "
         << l * w << " Quadratfuss";
}
