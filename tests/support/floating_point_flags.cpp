// SPDX-License-Identifier: MIT
// The console's cout ends a run whose arithmetic raised a floating-point
// error, also at the normal end. The tests' own arithmetic (infinities,
// NaNs, the hardware comparisons) is not the program's: it is cleared
// before the test binary ends.
#include <gtest/gtest.h>

#include <cfenv>

namespace {

class clear_floating_point_flags : public ::testing::Environment {
public:
    void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new clear_floating_point_flags);

}  // namespace
