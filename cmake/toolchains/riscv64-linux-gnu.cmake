# SPDX-License-Identifier: MIT
# Cross build for 64-bit RISC-V; the tests run under qemu-user, named
# here so that no binfmt registration is needed.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(cross_triplet riscv64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 -L /usr/riscv64-linux-gnu)
