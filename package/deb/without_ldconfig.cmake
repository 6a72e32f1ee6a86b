# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once it has made the .deb (CPACK_POST_BUILD_SCRIPTS). CPack
# gives every .deb with a shared object under /usr/lib a postinst and a
# postrm that run ldconfig, which only matters for the libraries the dynamic
# linker searches. slate's modules are in /usr/lib/slate, which it never
# searches, and are opened by their path; CPack 3.25 has no setting to leave
# the scripts out, so the package is unpacked and built again by dpkg-deb
# without them, and nothing else changed. A postinst or postrm that does
# more than CPack's (one of our own) stays.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "[.]deb$")
    continue()
  endif()
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/without_ldconfig")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  set(changed NO)
  foreach(script postinst postrm)
    set(file "${tree}/DEBIAN/${script}")
    if(EXISTS "${file}")
      file(READ "${file}" text)
      if(text MATCHES "^#!/bin/sh\n\nset -e\n\nif \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n$")
        file(REMOVE "${file}")
        set(changed YES)
      endif()
    endif()
  endforeach()
  if(changed)
    if(NOT CPACK_DEBIAN_COMPRESSION_TYPE)
      set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
    endif()
    execute_process(COMMAND dpkg-deb --root-owner-group -Z${CPACK_DEBIAN_COMPRESSION_TYPE}
      --build "${tree}" "${deb}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
