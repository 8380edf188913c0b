// SPDX-License-Identifier: MIT
// A run whose cout buffer holds output when its arithmetic raises a
// floating-point error. The input chooses the error: 1 an overflow, 2 a
// division by zero, 3 an invalid operation, anything else none.
#include "console/console.h"

using namespace console;

int main() {
    std::int16_t kind = 0;
    cin >> kind;
    cout << "still in the buffer ";
    volatile float big = 3e38f, zero = 0.0f, one = 1.0f;
    float result = 1.0f;
    if (kind == 1) result = big + big;
    if (kind == 2) result = one / zero;
    if (kind == 3) result = zero / zero;
    cout << result;
}
