// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/desktop_message.h"

#include <SDL_messagebox.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace slate {

namespace {

// Runs notify-send to its end: it returns as soon as the desktop has the
// notification, or has refused it (no notification service running).
bool notified(const std::string& text) {
  const std::string summary(kReportTitle);
  const std::string body = notificationBody(text);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Critical: the desktop keeps it until it is read.
    ::execlp("notify-send", "notify-send", "--app-name=slate", "--urgency=critical",
             "--icon=dialog-error", summary.c_str(), body.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// SDL's own message window, which needs neither a notification service nor
// a toolkit. The library is opened by its ABI name, only for this: a report
// that shows no message never loads it.
bool shownInWindow(const std::string& text) {
  void* sdl = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (sdl == nullptr) return false;
  const auto show = reinterpret_cast<decltype(&SDL_ShowSimpleMessageBox)>(
      ::dlsym(sdl, "SDL_ShowSimpleMessageBox"));
  const std::string title(kReportTitle);
  return show != nullptr && show(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace

std::string notificationBody(std::string_view text) {
  std::string body;
  for (const char c : text) {
    switch (c) {
      case '&':
        body += "&amp;";
        break;
      case '<':
        body += "&lt;";
        break;
      case '>':
        body += "&gt;";
        break;
      default:
        body += c;
    }
  }
  return body;
}

bool showOnDesktop(const std::string& text) {
  return notified(text) || shownInWindow(text);
}

}  // namespace slate
