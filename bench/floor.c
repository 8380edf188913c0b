// SPDX-License-Identifier: MIT
/* The floor for one run of a program: a minimal static C program that
   writes the same bytes as the program with one write(2) and ends. Its cost
   is what starting any process and writing that output costs; the program
   is measured against it. bench/run.sh generates floor_output.h from the
   program's output and builds this with -static. */
#include <unistd.h>

#include "floor_output.h"

int main(void) {
    return write(1, floor_output, floor_output_size) == (ssize_t)floor_output_size ? 0 : 1;
}
