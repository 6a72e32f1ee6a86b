// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every executable of the sanitizer build. fontconfig (loaded by
// cairo for the PDF pages) keeps its font caches, and libdbus (loaded by SDL
// and by the print-queue client) its connection buffers, until the process
// ends; the leak checker would report them as leaks of ours and hide the
// ones that are.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
