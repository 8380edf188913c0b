# SPDX-License-Identifier: MIT
# The German pages from po4a's translations of the masters, de.in/manN/PAGE,
# with the values of the build put in as in the English pages:
# cmake -DMAN_DATE=... -DPROJECT_NAME=... -DPROJECT_VERSION=...
#       -DMAN_DOCDIR=... -DPAGES="distsum.1;..." -P put_in_values.cmake
foreach(page ${PAGES})
  string(REGEX REPLACE ".*\\." "" section ${page})
  configure_file(de.in/man${section}/${page} de/man${section}/${page} @ONLY)
endforeach()
