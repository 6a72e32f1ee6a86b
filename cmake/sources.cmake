# SPDX-License-Identifier: GPL-3.0-or-later
# What the executables and the browser module both take, from the same
# targets (the browser module is this tree configured with emcmake): slate's
# programs (each a folder of its own at the top) and the folders of the core
# under common/. A new program is one word here and one row in
# common/registry/program_list.h.
set(SLATE_PROGRAMS borrower quizzer gridpage factpage menu1)
set(SLATE_CORE_FOLDERS
  platform text system settings state profile program_frame keyboard layout screen_frame history drill
  digits printing_core class_folder)
