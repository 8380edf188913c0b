// SPDX-License-Identifier: MIT
// A small table of data types and their value ranges, framed and
// underlined by lines of a repeated character.
#include "repchar.h"

using namespace console;

int main() {
    repchar('-', 43);
    cout << "Datentyp  Wertbereich" << endl;
    repchar('=', 23);
    cout << "Char      -128 bis 127" << endl
         << "int       -32768 bis 32767" << endl
         << "long      -2147483648 bis 2147483647" << endl;
    repchar('-', 43);
}
