// Three lines of repeated characters.
#include "lines/repchar.h"

int main() {
    repchar('*', 45);
    repchar('=', 45);
    repchar('+', 30);
}
