// Two lengths in feet and inches, added by a function that takes both by
// value and returns their sum as a new record.
#include "console/console.h"

using namespace console;

struct Distance {
    std::int16_t feet;
    float inches;
};

Distance addengl(Distance dd1, Distance dd2) {
    Distance dd3;
    dd3.inches = dd1.inches + dd2.inches;
    dd3.feet = 0;
    if (dd3.inches >= 12.0) {
        dd3.inches = dd3.inches - 12.0;
        dd3.feet = 1;
    }
    dd3.feet = dd3.feet + dd1.feet + dd2.feet;
    return dd3;
}

void lenshow(Distance dd) {
    cout << dd.feet << "'-" << dd.inches << '"';
}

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
