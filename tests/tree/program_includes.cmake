# The core includes no program's header, and a program none of its
# siblings': only programs/ sees them all. Run by ctest:
#   cmake -DSOURCE_DIR=... -DPROGRAMS=a,b,c -P program_includes.cmake
include(${CMAKE_CURRENT_LIST_DIR}/refused_includes.cmake)
string(REPLACE "," "|" any_program "${PROGRAMS}")
string(REPLACE "," ";" programs "${PROGRAMS}")
set(faults "")
foreach(folder common ${programs})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  slate_refused_includes(faults "(${any_program})/" "${folder}/" ${sources})
endforeach()
if(faults)
  message(FATAL_ERROR "a program's header included outside its own folder:${faults}")
endif()
