# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, as dpkg-buildflags gives them with every
# hardening feature on: fortified libc calls, the stack protector, format
# checks, a read-only relocation table bound at start (relro, bindnow) and
# position-independent executables (PIE, which Debian's compiler makes by
# default). Only those flags are taken: the ones that appear with
# hardening=+all and not with hardening=-all, so the build type keeps its own
# optimisation and debugging flags.
#
# SLATE_HARDENING: AUTO (the default) uses them in an optimised build where
# dpkg-buildflags is installed (dpkg-dev), except under the sanitizers and
# the fuzzers; ON insists on them; OFF leaves them out.
set(SLATE_HARDENING AUTO CACHE STRING
  "Debian's hardening flags from dpkg-buildflags: AUTO, ON or OFF")
set_property(CACHE SLATE_HARDENING PROPERTY STRINGS AUTO ON OFF)
string(TOUPPER "${SLATE_HARDENING}" hardening)
if(NOT hardening MATCHES "^(AUTO|ON|OFF|YES|NO|TRUE|FALSE|1|0)$")
  message(FATAL_ERROR "SLATE_HARDENING is '${SLATE_HARDENING}': it takes AUTO, ON or OFF")
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND EXISTS "${DPKG_BUILDFLAGS}")
  set(have_buildflags YES)
else()
  set(have_buildflags NO)
endif()
set(optimised_types Release RelWithDebInfo MinSizeRel)
if(hardening STREQUAL "AUTO")
  if(have_buildflags AND CMAKE_BUILD_TYPE IN_LIST optimised_types AND NOT SLATE_SANITIZE
     AND NOT SLATE_FUZZ AND NOT EMSCRIPTEN)
    set(hardening ON)
  else()
    set(hardening OFF)
  endif()
elseif(hardening)
  if(EMSCRIPTEN)
    message(FATAL_ERROR "SLATE_HARDENING=ON is for the native build, not the browser module")
  endif()
  if(NOT have_buildflags)
    message(FATAL_ERROR
      "SLATE_HARDENING=ON reads Debian's hardening flags from dpkg-buildflags: install dpkg-dev")
  endif()
  # glibc's fortified calls need the optimiser, and say so in every source.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    message(FATAL_ERROR "SLATE_HARDENING=ON needs an optimised build, not CMAKE_BUILD_TYPE=Debug")
  endif()
endif()

# slate_hardening_flags(VARIABLE FLAGS): what hardening adds to dpkg-buildflags' FLAGS.
function(slate_hardening_flags variable flags)
  foreach(features +all -all)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
      ${DPKG_BUILDFLAGS} --get ${flags}
      OUTPUT_VARIABLE got OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(got UNIX_COMMAND "${got}")
    list(APPEND flags_with_${features} ${got})
  endforeach()
  if(flags_with_-all)
    list(REMOVE_ITEM flags_with_+all ${flags_with_-all})
  endif()
  set(${variable} ${flags_with_+all} PARENT_SCOPE)
endfunction()

if(hardening)
  slate_hardening_flags(cppflags CPPFLAGS)
  slate_hardening_flags(cflags CFLAGS)
  slate_hardening_flags(cxxflags CXXFLAGS)
  slate_hardening_flags(ldflags LDFLAGS)
  list(JOIN cxxflags " " shown)
  list(JOIN ldflags " " shown_link)
  message(STATUS "Hardening flags from dpkg-buildflags: ${cppflags} ${shown}, linking ${shown_link}")
  foreach(language C CXX)
    string(TOLOWER ${language}flags flags)
    list(TRANSFORM ${flags} REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:${language}>:\\1>")
    add_compile_options(${${flags}})
  endforeach()
  add_compile_options(${cppflags})
  add_link_options(${ldflags})
endif()
