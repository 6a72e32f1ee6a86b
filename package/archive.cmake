# SPDX-License-Identifier: GPL-3.0-or-later
# The relocatable archive (cpack -G TGZ), for an install without admin
# rights: what the install rules above put under PREFIX (as the .deb has
# it under /usr), under one top folder, and beside it what only the archive
# needs, in its own component, which `cmake --install` and the .deb leave
# out:
#   lib/slate/slate-install-user   copies the tree into the user's own
#                                  folders (~/.local, $XDG_DATA_HOME) and
#                                  removes it again (--uninstall)
#   lib/slate/library-packages     the Debian package of every library the
#                                  programs load, so that it can name the
#                                  package of one another computer lacks
#   slate-install-user             a link to it, where the unpacked folder
#                                  shows it
# It works wherever it is unpacked: the commands find the programs'
# folder beside their own, the programs their siblings and modules in
# theirs (common/system/own_folder.h). Included by package/CMakeLists.txt
# before include(CPack); archive_cpack.cmake is read as cpack makes it.
list(APPEND CPACK_GENERATOR TGZ)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/archive_cpack.cmake)
set(CPACK_SLATE_ARCHIVE_NAME slate-${SLATE_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})

install(PROGRAMS ${CMAKE_CURRENT_SOURCE_DIR}/slate-install-user
  DESTINATION ${program_dir} COMPONENT archive EXCLUDE_FROM_ALL)
# Made from the programs as staged for the archive (installed before this
# component), on the machine that builds it: the one where dpkg knows them.
install(CODE "
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_dir}\")
  execute_process(COMMAND \"${CMAKE_CURRENT_SOURCE_DIR}/library_packages.sh\" \"\${folder}\"
    OUTPUT_FILE \"\${folder}/library-packages\" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"library_packages.sh \${folder} failed\")
  endif()
  file(CREATE_LINK ${program_dir}/slate-install-user
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/slate-install-user\" SYMBOLIC)
  " COMPONENT archive EXCLUDE_FROM_ALL)
