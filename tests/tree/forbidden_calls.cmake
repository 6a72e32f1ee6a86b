# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles one source with the poisoning header that the core and the
# programs are built with; run by ctest:
#   cmake -DCOMPILER=... -DSOURCE_DIR=... -DFILE=... -DEXPECT=refused|allowed -P forbidden_calls.cmake
# A refused source must fail because of the header (a poisoned name, one of
# its macros, or SDL left undeclared), not for any other fault.
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${SOURCE_DIR}
    -include ${SOURCE_DIR}/common/platform/forbidden.h ${FILE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "allowed")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FILE} must compile:\n${out}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "${FILE} compiled, but the poisoning header must refuse it")
elseif(NOT out MATCHES "poisoned|use_the_platform|SDL_Window[^ ]* (was|has) not")
  message(FATAL_ERROR "${FILE} failed for another reason:\n${out}")
endif()
