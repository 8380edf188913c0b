# SPDX-License-Identifier: MIT
# The programs for the web page: each a WebAssembly module and a small
# JavaScript loader that the page starts as often as it runs the program.
#
# A read waits for the page through Asyncify, which rewrites only the
# functions that can reach the one waiting import, page_read. main is
# called by the page (ccall, so that its return value arrives even after
# it waited), and the page then calls console_exit, which ends the run
# through exit(): the destructors, cout's end of the run among them.
set(WEB_PROGRAM_LINK_OPTIONS
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['__asyncjs__page_read']"
  -sASYNCIFY_IGNORE_INDIRECT
  -sEXIT_RUNTIME
  -sMODULARIZE
  -sEXPORT_NAME=startProgram
  -sENVIRONMENT=web
  -sINVOKE_RUN=0
  "-sEXPORTED_FUNCTIONS=['_main','_console_exit']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  -sFILESYSTEM=0
  -sMALLOC=emmalloc
  -sTOTAL_STACK=65536
  -sINITIAL_MEMORY=1048576
  -sTEXTDECODER=2
)
# Today's programs (programs/CMakeLists.txt, bin/today/) for the page's
# view of the same run as today's compiler makes it. The page runs one
# only after the old run has ended, against the bytes that the old run
# read, so no read waits: the C library's own streams stand in for the
# terminal, standard input taken byte by byte from the page (Module.stdin,
# a line at a time) and the output handed over byte by byte (Module.stdout,
# Module.stderr). main runs as the module starts; the status arrives
# through Module.onExit.
set(WEB_TODAY_LINK_OPTIONS
  -sEXIT_RUNTIME
  -sMODULARIZE
  -sEXPORT_NAME=startTodayProgram
  -sENVIRONMENT=web
  -sMALLOC=emmalloc
  -sTOTAL_STACK=65536
  -sINITIAL_MEMORY=1048576
)
# Small rather than fast: a run is a few numbers, and the page loads the
# module before the first prompt.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

# The record of a run (console/run_record_web.cpp) hands the page each
# event with its call stack; the page names the statement of the program
# from the stack's code offsets through a line table, which
# tools/line_table/ takes from the DWARF of the compiled program. The DWARF
# goes to a file beside the module (NAME.debug.wasm), and the module keeps
# the same code without it. The programs' own real operations are watched
# (tools/real_operations/), so that the record can name the one that
# overflowed, where WebAssembly keeps no flag.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Emscripten's LLVM brings it; Debian also installs it under its versioned name.
find_program(LLVM_DWARFDUMP NAMES llvm-dwarfdump llvm-dwarfdump-14 HINTS /usr/lib/llvm-14/bin REQUIRED)
function(add_web_run_record name)
  target_compile_options(${name} PRIVATE -gline-tables-only)
  set_property(TARGET ${name} PROPERTY CXX_COMPILER_LAUNCHER
    ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/real_operations/compile_watched.py)
  set(module ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
  target_link_options(${name} PRIVATE -gseparate-dwarf=${module}.debug.wasm)
  add_custom_command(OUTPUT ${module}.lines.json
    COMMAND ${CMAKE_COMMAND} -E env LLVM_DWARFDUMP=${LLVM_DWARFDUMP}
      ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/line_table/line_table.py
      ${module}.wasm ${module}.debug.wasm ${PROJECT_SOURCE_DIR} ${module}.lines.json
    DEPENDS ${name} ${PROJECT_SOURCE_DIR}/tools/line_table/line_table.py
    VERBATIM)
  add_custom_target(${name}_line_table ALL DEPENDS ${module}.lines.json)
endfunction()
