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
# Small rather than fast: a run is a few numbers, and the page loads the
# module before the first prompt.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
