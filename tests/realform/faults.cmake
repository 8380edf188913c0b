# SPDX-License-Identifier: MIT
# realform's faults test, natively on a POSIX system: the command, and the
# command built once more with a signal handler that lets signals
# interrupt its reads and writes.
add_executable(realform_interrupted realform/interrupted_by_signals.cpp)
target_link_libraries(realform_interrupted PRIVATE realform_command)
add_executable(realform_faults_test realform/faults_test.cpp)
target_link_libraries(realform_faults_test PRIVATE GTest::gtest_main util)
target_compile_definitions(realform_faults_test PRIVATE
  REALFORM="$<TARGET_FILE:realform>"
  REALFORM_INTERRUPTED="$<TARGET_FILE:realform_interrupted>"
  $<$<BOOL:${SANITIZE}>:REALFORM_SANITIZED>
)
add_dependencies(realform_faults_test realform realform_interrupted)
gtest_discover_tests(realform_faults_test ${discovery})
