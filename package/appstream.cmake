# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream data (metainfo.xml.in): slate's homepage, and the screenshots
# a software centre shows, which AppStream fetches from a web address: they
# are the golden cases' pictures the README shows, named after their
# program, installed in the documentation folder
# (PREFIX/share/doc/slate/screenshots) and expected under
# SLATE_HOMEPAGE/screenshots/ once the homepage serves them.
set(SLATE_HOMEPAGE https://slate.example.org/ CACHE STRING
  "slate's web address, for AppStream, the package and its copyright file")
# It goes into XML and a package's fields as it is: a plain web address only.
if(NOT SLATE_HOMEPAGE MATCHES "^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/%+-]*)?$")
  message(FATAL_ERROR
    "SLATE_HOMEPAGE is '${SLATE_HOMEPAGE}': it takes a web address such as https://example.org/slate/")
endif()
string(REGEX REPLACE "/+$" "" screenshot_url "${SLATE_HOMEPAGE}")
string(APPEND screenshot_url /screenshots)

# Each screenshot: its name, the golden case's picture, its caption.
set(screenshots
  "menu1|launcher_sign_in/snapshots/0017.png|The pupil signs in, then picks a program"
  "borrower|borrower_steps_from_menu/snapshots/0020.png|Written subtraction with borrowing, column by column"
  "quizzer|quizzer_demonstration/snapshots/0015.png|The subtraction facts with pictures"
  "gridpage|gridpage_first_screens/snapshots/0004.png|Subtraction worksheets with an answer sheet"
  "factpage|factpage_first_screens/snapshots/0002.png|Addition and subtraction facts worksheets")
set(SLATE_SCREENSHOTS "")
set(type " type=\"default\"")
foreach(screenshot IN LISTS screenshots)
  string(REPLACE "|" ";" screenshot "${screenshot}")
  list(GET screenshot 0 name)
  list(GET screenshot 1 picture)
  list(GET screenshot 2 caption)
  string(APPEND SLATE_SCREENSHOTS "    <screenshot${type}>
      <caption>${caption}</caption>
      <image>${screenshot_url}/${name}.png</image>
    </screenshot>
")
  set(type "")
  install(FILES ${PROJECT_SOURCE_DIR}/tests/cases/${picture}
    DESTINATION ${CMAKE_INSTALL_DOCDIR}/screenshots RENAME ${name}.png)
endforeach()
string(STRIP "${SLATE_SCREENSHOTS}" SLATE_SCREENSHOTS)

configure_file(metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${SLATE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${SLATE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
