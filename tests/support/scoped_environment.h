// SPDX-License-Identifier: GPL-3.0-or-later
// Sets environment variables for one test and puts the old values back.
#pragma once

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace slate::test {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  // Remembers the variable's value first; a nullopt value unsets it.
  void set(const std::string& name, const std::optional<std::string>& value) {
    keep(name);
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  // Remembers the variable so that whatever the test's code sets is undone.
  void keep(const std::string& name) {
    if (saved_.count(name)) return;
    const char* old = getenv(name.c_str());
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace slate::test
