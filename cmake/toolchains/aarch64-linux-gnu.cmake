# SPDX-License-Identifier: MIT
# Cross build for 64-bit ARM; the tests run under qemu-user, named here so
# that no binfmt registration is needed.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(cross_triplet aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
