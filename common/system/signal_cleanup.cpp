// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/signal_cleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace slate {

namespace {

constexpr int kSlots = 16;
constexpr std::size_t kMaxPath_bytes = 4096;
constexpr int kFree = 0;
constexpr int kFile = 1;
constexpr int kFolder = 2;

// Filled by the program's one thread; read by the handler, which may run
// between any two of its steps, so a slot is marked used only once its path
// is whole and freed before the path changes.
struct Slot {
  char path[kMaxPath_bytes];
  volatile std::sig_atomic_t kind;
};
Slot slots[kSlots];

void removeAll(int kind) {
  for (Slot& slot : slots) {
    if (slot.kind != kind) continue;
    if (kind == kFile) {
      ::unlink(slot.path);
    } else {
      ::rmdir(slot.path);
    }
  }
}

extern "C" void cleanUpAndEnd(int signal) {
  removeAll(kFile);
  removeAll(kFolder);
  // Ended by the same signal, so whoever sent it sees it did its work.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

sigset_t cleanupSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
  return set;
}

}  // namespace

void installCleanupOnSignals() {
  struct sigaction action {};
  action.sa_handler = cleanUpAndEnd;
  action.sa_mask = cleanupSignals();
  ::sigprocmask(SIG_BLOCK, &action.sa_mask, nullptr);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal someone already handles (the window library turns SIGTERM
    // into a quit request) or ignores (nohup) is left as it is.
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_DFL) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

void ignoreWriteSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

void releaseSignals() {
  const sigset_t held = cleanupSignals();
  ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

SignalsHeld::SignalsHeld() {
  const sigset_t held = cleanupSignals();
  ::sigprocmask(SIG_BLOCK, &held, &saved_);
}

SignalsHeld::~SignalsHeld() {
  ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

RemovedOnSignal::RemovedOnSignal(const std::string& path, Kind kind) : slot_(-1) {
  if (path.size() >= kMaxPath_bytes) return;
  for (int i = 0; i < kSlots; ++i) {
    if (slots[i].kind != kFree) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slots[i].kind = kind == Kind::file ? kFile : kFolder;
    slot_ = i;
    return;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ >= 0) slots[slot_].kind = kFree;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

int makeTemporaryFile(std::string& pathTemplate, std::optional<RemovedOnSignal>& removed) {
  const SignalsHeld held;
  const int fd = ::mkostemp(pathTemplate.data(), O_CLOEXEC);
  const int error = errno;
  if (fd >= 0) removed.emplace(pathTemplate);
  errno = error;
  return fd;
}

}  // namespace slate
