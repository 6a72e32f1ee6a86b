# SPDX-License-Identifier: GPL-3.0-or-later
# The layers around the hosts. A host includes, of slate's own headers, only
# its own folder, the parts the hosts share (hosts/exec, hosts/sound) and
# what lies below them: the platform, the system calls, the text helpers,
# the settings, the printed pages' layout, the modules' entry points and
# the assets; never the shared state block, the runner or the
# programs, which hand it what it needs. A module's main (NAME_main.cpp)
# stands above them all, as each program's main.cpp does. The core includes
# no host and no runner. Run by ctest:
#   cmake -DSOURCE_DIR=... -DCORE_FOLDERS=a,b,c -P host_includes.cmake
include(${CMAKE_CURRENT_LIST_DIR}/refused_includes.cmake)
set(below
  "common/platform/|common/system/|common/text/|common/settings/|common/printing_core/|common/modules/|assets/")
set(faults "")
file(GLOB hosts LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/common/hosts ${SOURCE_DIR}/common/hosts/*)
foreach(host IN LISTS hosts)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/common/hosts/${host}/*.h
    ${SOURCE_DIR}/common/hosts/${host}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  slate_refused_includes(faults "" "common/hosts/(${host}|exec|sound)/|${below}" ${sources})
endforeach()
string(REPLACE "," ";" core_folders "${CORE_FOLDERS}")
foreach(folder IN LISTS core_folders)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/common/${folder}/*.h ${SOURCE_DIR}/common/${folder}/*.cpp)
  slate_refused_includes(faults "common/(hosts|runner)/" "" ${sources})
endforeach()
if(faults)
  message(FATAL_ERROR "an include that runs back up the layers:${faults}")
endif()
