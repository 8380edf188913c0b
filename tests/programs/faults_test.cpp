// What a run gets when its surroundings fail: output that cannot be
// written, and input far too large to hold.
#include <gtest/gtest.h>

#include "tests/programs/run_program.h"

namespace program_test {
namespace {

struct output_fault {
    const char* what;
    output_to target;
    const char* reason;
};

// A lost write never ends in status 0.
TEST(OutputFaults, WriteErrorsEndWithStatusOne) {
    const output_fault faults[] = {
        {"a full device", output_to::full_device, "No space left on device"},
        {"a closed descriptor", output_to::closed, "Bad file descriptor"},
    };
    for (const auto& f : faults) {
        run_options options;
        options.stdout_to = f.target;
        run_result r = run_program("distsum", "5 8.5 3 7.25\n", options);
        EXPECT_EQ(r.status, 1) << f.what;
        EXPECT_EQ(r.err, std::string("distsum: write error: ") + f.reason + "\n") << f.what;
    }
}

// A number of a hundred million digits is read in constant memory: the
// program runs under an address-space limit far below the input's size.
TEST(InputSize, AHugeNumberIsReadInBoundedMemory) {
    run_options options;
    options.memory_limit = 64ul << 20;
    run_result r = run_program_streamed("distsum", "1 ", std::string(65536, '5'), 1600, " 1 2\n", options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "\nGeben Sie Feet ein: Geben Sie Inch ein: \nGeben Sie Feet ein: Geben Sie Inch ein: "
              "1'-3.402823e+38\" + 1'-2\" = 3'-3.402823e+38\"\n");
}

}  // namespace
}  // namespace program_test
