// SPDX-License-Identifier: MIT
// The programs this build made, as CMake lists them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace program_test {

inline std::vector<std::string> built_programs() {
    std::vector<std::string> names;
    std::istringstream list(BUILT_PROGRAMS);
    for (std::string name; list >> name;) names.push_back(name);
    return names;
}

inline bool is_built(const std::string& name) {
    for (const auto& n : built_programs())
        if (n == name) return true;
    return false;
}

}  // namespace program_test
