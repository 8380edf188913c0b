// SPDX-License-Identifier: MIT
// Two lengths in feet and inches, added by a function that takes both by
// value and returns their sum as a new record.
#include "distance.h"

using namespace console;

int main() {
    Distance d1 = {0, 0}, d2 = {0, 0}, d3;

    cout << "\nGeben Sie Feet ein: ";
    cin >> d1.feet;
    cout << "Geben Sie Inch ein: ";
    cin >> d1.inches;
    cout << "\nGeben Sie Feet ein: ";
    cin >> d2.feet;
    cout << "Geben Sie Inch ein: ";
    cin >> d2.inches;

    d3 = addengl(d1, d2);

    lenshow(d1);
    cout << " + ";
    lenshow(d2);
    cout << " = ";
    lenshow(d3);
    cout << "\n";
}
