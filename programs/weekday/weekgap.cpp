// SPDX-License-Identifier: MIT
// The days of the week as an enumeration used as small integers: the
// distance between two days and their order.
#include "console/console.h"

using namespace console;

enum days_of_week : std::int16_t { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

int main() {
    days_of_week day1, day2;
    std::int16_t diff;

    day1 = Mon;
    day2 = Tue;

    diff = day2 - day1;

    cout << "Tagesdifferenz = " << diff << endl;
    if (day1 < day2) cout << "Tag 1 kommt vor Tag2\n";
}
