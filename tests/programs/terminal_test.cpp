// SPDX-License-Identifier: MIT
// Runs on a pseudo-terminal, where every write must show at once.
#include <gtest/gtest.h>

#include "tests/programs/run_program.h"

namespace program_test {
namespace {

// Wine gives a Windows program on a pseudo-terminal a console of its own,
// which redraws the screen with escape sequences and cursor moves and
// echoes what is typed: the screen is not the bytes the program wrote.
// windows_console_test.cpp runs the Windows programs there.
constexpr const char* wine_console_redraws =
    "under wine the pseudo-terminal shows wine's own console, which redraws and echoes";

// Each prompt is on the screen before the program waits for its answer:
// nothing is typed until the prompt has been seen.
TEST(Terminal, DistsumShowsEachPromptBeforeWaiting) {
    if (programs_for_windows()) GTEST_SKIP() << wine_console_redraws;
    terminal_result r = run_on_terminal("distsum", {
                                                       {"Geben Sie Feet ein: ", "5\n"},
                                                       {"Geben Sie Inch ein: ", "8.5\n"},
                                                       {"Geben Sie Feet ein: ", "3\n"},
                                                       {"Geben Sie Inch ein: ", "7.25\n"},
                                                   });
    EXPECT_TRUE(r.every_step_seen) << r.screen;
    EXPECT_EQ(r.screen,
              "\r\nGeben Sie Feet ein: Geben Sie Inch ein: \r\nGeben Sie Feet ein: Geben Sie Inch ein: "
              "5'-8.5\" + 3'-7.25\" = 9'-3.75\"\r\n");
    EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace program_test

namespace program_test {
namespace {

// A terminal today expects UTF-8: each code-page "ä" (0x84) shows as the
// two bytes 0xC3 0xA4, while the same run in a pipe keeps the 0x84.
TEST(Terminal, RoomsizeShowsCodePageLettersAsUtf8) {
    if (programs_for_windows()) GTEST_SKIP() << wine_console_redraws;
    terminal_result r = run_on_terminal("roomsize", {});
    EXPECT_EQ(r.screen,
              "\r\nEsszimmerfl\xC3\xA4"
              "che betr\xC3\xA4"
              "gt 135.416672 Quadratfuss");
    EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace program_test
