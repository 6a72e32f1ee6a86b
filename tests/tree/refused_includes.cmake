# SPDX-License-Identifier: GPL-3.0-or-later
# For the include checks: appends to the variable out each `#include "..."`
# line of the sources that names a path matching pick but not allow (an
# empty allow allows nothing), as "\n  FILE: LINE".
function(slate_refused_includes out pick allow)
  set(found "")
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} includes REGEX "^#include \"(${pick})")
    foreach(line IN LISTS includes)
      if(allow STREQUAL "" OR NOT line MATCHES "^#include \"(${allow})")
        string(APPEND found "\n  ${source}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${${out}}${found}" PARENT_SCOPE)
endfunction()
