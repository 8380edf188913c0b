// SPDX-License-Identifier: MIT
// A part as a class: one member function sets all three fields, another
// shows them.
#include "console/console.h"

using namespace console;

class part {
private:
    std::int16_t modelnumber;
    std::int16_t partnumber;
    float cost;

public:
    void setpart(std::int16_t mn, std::int16_t pn, float c) {
        modelnumber = mn;
        partnumber = pn;
        cost = c;
    }

    void showpart() {
        cout << "\nModell " << modelnumber;
        cout << ", Teil " << partnumber;
        cout << ", Preis DM " << cost;
    }
};

int main() {
    part part1;

    part1.setpart(6244, 373, 217.55);
    part1.showpart();
}
