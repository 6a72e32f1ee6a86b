// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard poll. Waiting for a key behaves like a poll loop, but the host
// sleeps until a key or its deadline comes.
#pragma once

#include <functional>
#include <string>

namespace slate {

class Host;

class Keyboard {
 public:
  explicit Keyboard(Host& host) : host_(host) {}

  // "" if no key waits, else the key (two characters for keys without a code).
  std::string poll();
  // Polls until a key comes; sleeps in between.
  std::string waitForKey();
  // Runs before the program first sleeps waiting for a key (the printer ends
  // its job there).
  void setBeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }

 private:
  Host& host_;
  std::function<void()> beforeWait_;
};

}  // namespace slate
