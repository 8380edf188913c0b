# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's mingw-w64 (its posix-threads
# variant, which the exhaustive check's threads need). Linked statically, so
# that each program.exe needs no DLL beyond the system's own. The tests run
# under wine, in a prefix of the build's own (scripts/wine.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(cross_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${cross_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${cross_triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
find_program(WINE_COMMAND NAMES wine wine64)
if(WINE_COMMAND)
  get_filename_component(wine_script ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine.sh ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_script} ${CMAKE_BINARY_DIR}/wineprefix)
endif()
