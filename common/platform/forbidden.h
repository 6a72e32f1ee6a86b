// SPDX-License-Identifier: GPL-3.0-or-later
// Logic and programs take time, random numbers, settings and the window
// from the platform, so that every run can be replayed. The build includes
// this header before every source of the core and the programs: a call to
// the C or C++ clocks and random sources, to getenv or to SDL then does not
// compile. Only the hosts, the printer back-ends and the runner talk to the
// machine itself.
//
// The standard headers that mention these names are included first; their
// include guards keep a source's own later includes of them from seeing the
// poisoned names. <thread>, <mutex> and <random> stay refused as a whole:
// they bring clocks and the random device, which logic has no use for. The
// browser module's libc++ brings <mutex> with <ios>, so there it is included
// first too: the native build still refuses it.
#pragma once

#ifdef __cplusplus
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#if defined(_LIBCPP_VERSION)
#include <mutex>
#endif

// The C and C++ random sources: the platform's Random is seeded by the host.
#pragma GCC poison rand srand rand_r srandom drand48 erand48 lrand48 random_device
// The clocks: the platform's Clock reads the host's (virtual) time.
#pragma GCC poison gettimeofday clock_gettime timespec_get localtime gmtime
#pragma GCC poison system_clock steady_clock high_resolution_clock file_clock utc_clock
// Settings come from the host and the runner, never from the environment.
#pragma GCC poison getenv secure_getenv setenv putenv unsetenv
// The window, keys and sound are the desktop host's.
#pragma GCC poison SDL_Init SDL_InitSubSystem SDL_CreateWindow SDL_PollEvent SDL_WaitEvent
#pragma GCC poison SDL_GetTicks SDL_GetTicks64 SDL_Delay SDL_GetPerformanceCounter
#pragma GCC poison SDL_OpenAudioDevice SDL_QueueAudio SDL_GetKeyboardState
// clock and random are also the names of platform services, and time a
// field name in library headers, so only a call of the C functions is
// refused (a member is initialised with braces).
#define clock(...) use_the_platform_clock_not_the_C_clock
#define random(...) use_the_platform_random_not_the_C_random
#define time(...) use_the_platform_clock_not_the_C_time
// An SDL header brings nothing in: any use of SDL then fails as undeclared.
#define SDL_h_
#endif
