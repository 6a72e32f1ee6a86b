/*
 * Runs one program from its start to its exit or its replacement by the next. runProgram makes the
 * host, fills the shared state from the file named by SLATE_STATE or with defaults, and lets
 * runOnHost turn the program's return or exception into an Outcome. For a chain the state is
 * written to that file and, once platform and host are destroyed, execv replaces the process; the
 * environment carries the path on. Otherwise a private state folder made by the runner is removed
 * and the status returned.
 */
#include "common/hosts/run_program.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "common/hosts/headless/headless_host.h"
#include "common/hosts/host_printer.h"
#include "common/hosts/sdl/sdl_host.h"
#include "common/platform/errors.h"
#include "common/platform/host.h"
#include "common/platform/platform.h"
#include "common/state/shared_state.h"
#include "common/state/state_file.h"

namespace slate {

namespace {

constexpr std::string_view kLauncher = "menu1";
constexpr int kFailureStatus = 1;
constexpr int kKeyScriptEndedStatus = 3;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

void report(std::string_view name, std::string_view message) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(message.size()), message.data());
}

// How the program left the platform.
struct Chained {
  std::string program;
};
struct Ended {
  int status = 0;
};
using Outcome = std::variant<Chained, Ended>;

// Without slashes or dots a name cannot lead out of ownFolder(): menu1 passes, ../menu1 and Menu1
// do not.
bool isProgramName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Taken from the running executable, so the next program is looked for beside this one whatever
// the working directory.
std::string ownFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw PlatformError("cannot find this program's folder: " + error.message());
  return self.parent_path().string();
}

// Makes a private folder for the block and announces it to later programs.
void makePrivateStatePath() {
  std::string base = environment("TMPDIR");
  if (base.empty()) base = "/tmp";
  // mkdtemp overwrites the six X in this string with characters that make the name unique.
  std::string folder = base + "/slate-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    throw PlatformError("cannot make a folder for the shared state block in " + base + ": " +
                        std::strerror(errno));
  }
  ::chmod(folder.c_str(), 0700);
  ::setenv("SLATE_STATE", (folder + "/state").c_str(), 1);
  ::setenv("SLATE_STATE_TEMP", "1", 1);
}

// A private block folder the runner made is removed when the last program ends.
void removePrivateState() {
  // A block whose path was set from outside carries no such mark and stays on disk.
  if (environment("SLATE_STATE_TEMP") != "1") return;
  const std::string path = environment("SLATE_STATE");
  if (path.empty()) return;
  ::unlink(path.c_str());
  ::rmdir(std::filesystem::path(path).parent_path().c_str());
}

// Fills state from the block if it can be read, else with the defaults. The launcher stays silent
// when there is simply no block, but an unreadable one is reported for it too.
void loadState(std::string_view name, SharedState& state) {
  const bool isLauncher = name == kLauncher;
  const std::string defaults = "; starting with the launcher's defaults";
  if (environment("SLATE_STATE").empty()) {
    makePrivateStatePath();
    if (!isLauncher) {
      report(name, "no shared state block (SLATE_STATE is not set)" + defaults);
    }
    fillMenuDefaults(state);
    return;
  }
  const std::string path = environment("SLATE_STATE");
  struct stat info {};
  // Only a missing file counts as no block; after another stat failure readStateFile still tries,
  // and its problem is reported.
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    if (!isLauncher) report(name, "no shared state block at " + path + defaults);
    fillMenuDefaults(state);
    return;
  }
  std::string problem;
  if (!readStateFile(path, state, problem)) {
    report(name, "shared state block " + path + ": " + problem + defaults);
    fillMenuDefaults(state);
  }
}

std::unique_ptr<Host> makeHost(std::string_view name) {
  const std::string host = environment("SLATE_HOST");
  if (host == "headless") return makeHeadlessHost(name);
  // A misspelt name must not open a window that a scripted run then waits on.
  if (!host.empty()) {
    throw PlatformError("SLATE_HOST: unknown host '" + host +
                        "' (use headless, or leave it unset for the window)");
  }
  return makeSdlHost(name);
}

// Runs the program and carries out everything of its leaving that needs the
// host and the platform; only the exec itself is left to the caller, after
// the platform's files are closed.
Outcome runOnHost(std::string_view name, ProgramFunction program, Host& host, SharedState& state) {
  Platform platform(host, state, hostPrinterBackend(host, name));
  host.attach(platform.screen);

  // On a failure the trace and the printer are still closed off properly
  // where that is possible, and the user sees the report where they look.
  const auto finishAfterFailure = [&](const std::string& message) {
    // Two separate tries, so that a printer that fails again still leaves the host its chance to
    // show the report.
    try {
      platform.printer.endJob();
    } catch (const std::exception& error) {
      report(name, error.what());
    }
    try {
      host.showFailure(std::string(name) + ": " + message);
      host.leaving("");
    } catch (...) {
      // Already failing (or the window was closed on the report); the first
      // report is the one that matters.
    }
  };

  // An exception thrown inside a handler skips the handlers beside it. So the inner try deals with
  // the requests, and the outer one catches failures of the program as well as of carrying out its
  // request, such as a chain to a program that is not there.
  try {
    try {
      program(platform);
      // A plain return is treated as an end request with its default status and message.
      throw EndRequest{};
    } catch (const ChainRequest& chain) {
      if (!isProgramName(chain.program)) {
        throw PlatformError("cannot chain to '" + chain.program + "': not a program name");
      }
      // Checked while the host can still show a failure; once the platform is gone, chainTo has
      // only standard error.
      const std::string path = ownFolder() + "/" + chain.program;
      if (::access(path.c_str(), X_OK) != 0) {
        throw PlatformError("cannot chain to " + chain.program + " (" + path +
                            "): " + std::strerror(errno));
      }
      // The printer job and the block come before the host's leaving, so that an error from either
      // is reported through a host that has not left yet.
      platform.printer.endJob();
      writeStateFile(environment("SLATE_STATE"), state);
      host.leaving(chain.program);
      return Chained{chain.program};
    } catch (const EndRequest& end) {
      platform.printer.endJob();
      host.leaving("");
      if (!end.message.empty()) report(name, end.message);
      return Ended{end.status};
    } catch (const KeyScriptEnded&) {
      platform.printer.endJob();
      host.leaving("");
      std::fputs("key script ended\n", stderr);
      return Ended{kKeyScriptEndedStatus};
    }
  } catch (const PlatformError& error) {
    report(name, error.what());
    finishAfterFailure(error.what());
    return Ended{kFailureStatus};
  } catch (const std::exception& error) {
    const std::string message = std::string("internal error: ") + error.what();
    report(name, message);
    finishAfterFailure(message);
    return Ended{kFailureStatus};
  }
}

[[noreturn]] void chainTo(std::string_view name, const std::string& program) {
  const std::string path = ownFolder() + "/" + program;
  // execv discards whatever stdio still holds in its buffers.
  std::fflush(nullptr);
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  ::execv(path.c_str(), arguments);
  // Reached only when execv failed; no later program will take the block over, so a private folder
  // goes now.
  report(name, "cannot chain to " + program + " (" + path + "): " + std::strerror(errno));
  removePrivateState();
  std::exit(kFailureStatus);
}

}  // namespace

int runProgram(std::string_view name, ProgramFunction program, int, char**) {
  Outcome outcome;
  try {
    std::unique_ptr<Host> host = makeHost(name);
    auto state = std::make_unique<SharedState>();
    loadState(name, *state);
    outcome = runOnHost(name, program, *host, *state);
  } catch (const std::exception& error) {
    report(name, error.what());
    outcome = Ended{kFailureStatus};
  }

  // chainTo does not return, so past this line the outcome is an Ended and the get below cannot
  // throw.
  if (const auto* chained = std::get_if<Chained>(&outcome)) chainTo(name, chained->program);
  removePrivateState();
  std::fflush(nullptr);
  return std::get<Ended>(outcome).status;
}

}  // namespace slate
