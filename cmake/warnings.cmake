# SPDX-License-Identifier: GPL-3.0-or-later
# The warnings slate's code compiles with, native and in the browser module:
# the usual set, and those that catch a value silently narrowed, a name that
# hides another, a cast that does not say which kind it is, and a class that
# cannot be destroyed or overridden properly through its base. Sign changes
# alone are left out, as g++ leaves them out of -Wconversion for C++: clang
# would otherwise report every int used as an index.
set(SLATE_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
