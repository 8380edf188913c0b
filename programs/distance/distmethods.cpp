// SPDX-License-Identifier: MIT
// A length as a class without constructors: one object set through a
// member function, one read from the user, and both shown.
#include "console/console.h"

using namespace console;

class Distance {
private:
    // Never set for an object whose read failed; 0 is what it shows then.
    std::int16_t feet = 0;
    float inches = 0;

public:
    void setdist(std::int16_t ft, float in) {
        feet = ft;
        inches = in;
    }

    void getdist() {
        cout << "\nGeben Sie Feet ein: ";
        cin >> feet;
        cout << "Geben Sie Inch ein: ";
        cin >> inches;
    }

    void showdist() { cout << feet << "'-" << inches << '"'; }
};

int main() {
    Distance dist1, dist2;

    dist1.setdist(11, 6.65);
    dist2.getdist();

    cout << "\ndist1 = ";
    dist1.showdist();
    cout << "\ndist2 = ";
    dist2.showdist();
}
