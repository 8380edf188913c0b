// SPDX-License-Identifier: MIT
// Two lengths read in feet and inches and shown again, each on its own
// line, by the display function of the length record.
#include "distance.h"

using namespace console;

int main() {
    Distance d1 = {0, 0}, d2 = {0, 0};

    cout << "\nGeben Sie Feet ein:";
    cin >> d1.feet;
    cout << "Geben Sie Inch ein:";
    cin >> d1.inches;
    cout << "\nGeben Sie Feet ein:";
    cin >> d2.feet;
    cout << "Geben Sie Inch ein:";
    cin >> d2.inches;

    cout << "\nd1 = ";
    lenshow(d1);
    cout << "\nd2 = ";
    lenshow(d2);
}
