# SPDX-License-Identifier: MIT
# The template of the sources, TEMPLATE, taken as po/realform.pot when
# its messages differ from those there (not when only its date does), and
# merged into each language's catalogue:
# cmake -DTEMPLATE=... -DSOURCE_DIR=... -DLANGUAGES="de;..." -DMSGMERGE=... -P update.cmake
function(messages_of file result)
  set(text "")
  if(EXISTS ${file})
    file(READ ${file} text)
    string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"" "" text "${text}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

messages_of(${TEMPLATE} fresh)
messages_of(${SOURCE_DIR}/realform.pot kept)
if(NOT fresh STREQUAL kept)
  configure_file(${TEMPLATE} ${SOURCE_DIR}/realform.pot COPYONLY)
  message(STATUS "po/realform.pot: brought up to date")
endif()
foreach(language ${LANGUAGES})
  execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --previous ${SOURCE_DIR}/${language}.po
                          ${SOURCE_DIR}/realform.pot COMMAND_ERROR_IS_FATAL ANY)
endforeach()
