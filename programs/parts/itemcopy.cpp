// SPDX-License-Identifier: MIT
// A part as a plain record: initialised from constants, printed, copied
// whole into a second record and printed again.
#include "console/console.h"

using namespace console;

struct part {
    std::int16_t modelnumber;
    std::int16_t partnumber;
    float cost;
};

int main() {
    part part1 = {6244, 373, 217.55};
    part part2;

    cout << "\nModell " << part1.modelnumber;
    cout << ", Teil " << part1.partnumber;
    cout << ", Preis DM " << part1.cost;

    part2 = part1;

    cout << "\nModell " << part2.modelnumber;
    cout << ", Teil " << part2.partnumber;
    cout << ", Preis DM " << part2.cost;
}
