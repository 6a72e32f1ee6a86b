# SPDX-License-Identifier: GPL-3.0-or-later
# Every source of slate's own says its licence in one of its first lines
# (the data files, golden cases and corpora are covered by .reuse/dep5).
# Run by ctest:  cmake -DSOURCE_DIR=... -P spdx.cmake
execute_process(COMMAND git -C ${SOURCE_DIR} ls-files OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
endif()
string(REPLACE "\n" ";" files "${listed}")
set(missing "")
foreach(file IN LISTS files)
  if(file MATCHES "^(tests/cases|fuzz/corpus|tests/scores/data|assets/art)/")
    continue()
  endif()
  if(NOT file MATCHES "(\\.(cpp|h|js|mjs|css|html|svg|md|cmake|sh|py|in|1)|CMakeLists\\.txt)$"
     AND NOT file MATCHES "^(scripts|\\.ci)/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} head LIMIT_COUNT 3)
  if(NOT head MATCHES "SPDX-License-Identifier: GPL-3.0-or-later")
    string(APPEND missing "\n  ${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "no SPDX line (SPDX-License-Identifier: GPL-3.0-or-later) in the first lines of:${missing}")
endif()
