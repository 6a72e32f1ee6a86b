// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of the headless host holding a long key script: a script of
// a million keys (or as many as the first argument says) is written, and a
// child process reads it into a host, takes half the keys and hands the
// rest on as a chain would, rewriting the script. The growth of the child's
// resident high-water mark is shown in all and per key, with a check that
// the rest handed on is exactly the keys not taken.
//   bench_key_script            # a million keys
//   bench_key_script 100000
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/hosts/headless/headless_host.h"

namespace {

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Single characters, key names and the odd wait, as scripts hold them.
std::string scriptOf(long keys) {
  const char* tokens[] = {"a", "1", "enter", "space", "wait:0.25 b", "esc", "f1", "left"};
  std::string text;
  for (long i = 0; i < keys; ++i) {
    text += tokens[i % 8];
    text += i % 16 == 15 ? '\n' : ' ';
  }
  return text;
}

int measure(const std::string& path, long keys, std::size_t scriptBytes) {
  const long before_kB = peakKilobytes();
  const slate::SettingLookup settings = [&path](const char* name) {
    return std::string(name) == "SLATE_KEYS" ? path : std::string();
  };
  slate::HeadlessHost host(slate::headlessOptionsFrom("bench", settings));
  const long read_kB = peakKilobytes();
  for (long i = 0; i < keys / 2; ++i) {
    while (host.takeKey().empty()) host.waitForKey(slate::kForever_s);
  }
  host.handOnForExec();
  const long after_kB = peakKilobytes();

  const slate::HeadlessHost again(slate::headlessOptionsFrom("bench", settings));
  const bool exact = static_cast<long>(again.keysLeft()) == keys - keys / 2;

  const auto growth_kB = [before_kB](long kB) { return static_cast<double>(kB - before_kB); };
  const double perKey = growth_kB(after_kB) * 1024.0 / static_cast<double>(keys);
  std::printf("keys: %ld, script: %zu bytes\n", keys, scriptBytes);
  std::printf("peak growth on reading: %.1f MB\n", growth_kB(read_kB) / 1024.0);
  std::printf("peak growth with the chain's rewrite: %.1f MB, %.1f bytes a key\n",
              growth_kB(after_kB) / 1024.0, perKey);
  std::printf("rest handed on: %s\n", exact ? "exact" : "WRONG");
  return exact ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const long keys = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  std::string folder = (std::filesystem::temp_directory_path() / "slate-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 2;
  const std::string path = folder + "/keys";
  std::size_t scriptBytes = 0;
  {
    const std::string script = scriptOf(keys);
    std::ofstream(path) << script;
    scriptBytes = script.size();
  }

  // In a child of its own, so that the high-water mark is the host's alone.
  const pid_t child = fork();
  if (child == 0) {
    const int status = measure(path, keys, scriptBytes);
    std::fflush(stdout);
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::filesystem::remove_all(folder);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
