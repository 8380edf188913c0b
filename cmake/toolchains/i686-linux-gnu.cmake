# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86. Linked statically, the tests and programs run
# directly on an x86-64 machine without 32-bit libraries installed.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(cross_triplet i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
