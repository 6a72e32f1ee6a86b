# SPDX-License-Identifier: GPL-3.0-or-later
# An executable carries its own program and no sibling's: of the programs'
# run functions (slate::runName(slate::Platform&)), nm finds only its own.
# Run by ctest:
#   cmake -DNM=... -DEXECUTABLE=... -DPROGRAM=name -DPROGRAMS=a,b,c -P no_sibling.cmake
execute_process(COMMAND ${NM} -C --defined-only ${EXECUTABLE}
  RESULT_VARIABLE result OUTPUT_VARIABLE symbols ERROR_VARIABLE problem)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} ${EXECUTABLE} failed:\n${problem}")
endif()
string(REPLACE "," ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
  string(SUBSTRING ${program} 0 1 first)
  string(SUBSTRING ${program} 1 -1 rest)
  string(TOUPPER ${first} first)
  string(FIND "${symbols}" " slate::run${first}${rest}(slate::Platform&)" found)
  if(program STREQUAL PROGRAM AND found EQUAL -1)
    message(FATAL_ERROR "${EXECUTABLE} lacks its own slate::run${first}${rest}")
  elseif(NOT program STREQUAL PROGRAM AND NOT found EQUAL -1)
    message(FATAL_ERROR "${EXECUTABLE} carries its sibling's slate::run${first}${rest}")
  endif()
endforeach()
