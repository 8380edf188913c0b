// SPDX-License-Identifier: MIT
// The plain length record of the distance programs, its display form and
// the addition with its carry at 12 inches.
#pragma once

#include "console/console.h"

struct Distance {
    std::int16_t feet;
    float inches;
};

inline Distance addengl(Distance dd1, Distance dd2) {
    Distance dd3;
    dd3.inches = dd1.inches + dd2.inches;
    dd3.feet = 0;
    if (dd3.inches >= 12.0) {
        // One operation, worked out in double and rounded when stored: the
        // same float as the old machine's (console/console.h).
        dd3.inches = dd3.inches - 12.0;
        dd3.feet = 1;
    }
    dd3.feet = dd3.feet + dd1.feet + dd2.feet;
    return dd3;
}

inline void lenshow(Distance dd) { console::cout << dd.feet << "'-" << dd.inches << '"'; }
