# SPDX-License-Identifier: MIT
# Cross build for 64-bit IBM Z, big-endian; the tests run under qemu-user, named
# here so that no binfmt registration is needed.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(cross_triplet s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
