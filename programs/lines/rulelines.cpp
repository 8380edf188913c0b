// SPDX-License-Identifier: MIT
// Three lines of repeated characters.
#include "repchar.h"

int main() {
    repchar('*', 45);
    repchar('=', 45);
    repchar('+', 30);
}
