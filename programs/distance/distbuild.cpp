// SPDX-License-Identifier: MIT
// A length as a class: one object built from constants by a constructor,
// one read from the user, and their sum made by a member function.
#include "console/console.h"

using namespace console;

class Distance {
private:
    std::int16_t feet;
    float inches;

public:
    // The fields start at 0, so that dist1 after a failed read shows a
    // defined value.
    Distance() : feet(0), inches(0) {}
    Distance(std::int16_t ft, float in) : feet(ft), inches(in) {}

    void getdist() {
        cout << "\nGeben Sie Feet ein: ";
        cin >> feet;
        cout << "Geben Sie Inch ein: ";
        cin >> inches;
    }

    void showdist() { cout << feet << "'-" << inches << '"'; }

    void add_dist(Distance d2, Distance d3) {
        inches = d2.inches + d3.inches;
        feet = 0;
        if (inches >= 12.0) {
            inches = inches - 12.0;
            feet = 1;
        }
        feet = feet + d2.feet + d3.feet;
    }
};

int main() {
    Distance dist1, dist3;
    Distance dist2(11, 6.65);

    dist1.getdist();

    dist3.add_dist(dist1, dist2);

    cout << "\ndist1 = ";
    dist1.showdist();
    cout << "\ndist2 = ";
    dist2.showdist();
    cout << "\ndist3 = ";
    dist3.showdist();
}
