// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runner/run_program.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "common/platform/errors.h"
#include "common/platform/host.h"
#include "common/platform/platform.h"
#include "common/registry/registry.h"
#include "common/runner/host_table.h"
#include "common/runner/score_folder_choice.h"
#include "common/settings/environment.h"
#include "common/settings/setting_reader.h"
#include "common/state/block_place.h"
#include "common/state/private_folder.h"
#include "common/state/shared_state.h"
#include "common/state/state_file.h"
#include "common/system/signal_cleanup.h"
#include "common/system/temporary_folder.h"
#include "common/text/error_text.h"

namespace slate {

namespace {

constexpr int kKeyScriptEndedStatus = 3;

std::string setting(Setting id) {
  return SettingReader(fromEnvironment).text(id);
}

// The report of a failure that ends the program, where the user looks (the
// window waits for a key); the line on standard error is already written.
void showFailure(Host& host, std::string_view name, std::string_view message) {
  try {
    host.showFailure(std::string(name) + ": " + oneLine(message));
  } catch (...) {
    // The window is gone or closed on the report; standard error has it.
  }
}

// How the program left the platform.
struct Chained {
  const ProgramEntry* program;
};
struct Ended {
  int status = 0;
};
using Outcome = std::variant<Chained, Ended>;

// Where the block travels between processes. The first program makes a
// private folder when no file is named; the last program removes it.
struct BlockFile {
  std::string path;
  std::string privateFolder;  // its owner's token when this run made the folder; "" otherwise

  bool isPrivate() const { return !privateFolder.empty(); }
};

// A new private folder, made once the folders that ended runs left in the
// same place are gone.
BlockFile makePrivateBlockFile() {
  const std::string base = usableTemporaryFolder(fromEnvironment("TMPDIR"));
  removeFoldersOfEndedRuns(base);
  const std::string path = makePrivateBlockPath(base);
  return {path, privateFolderIdentity(path)};
}

// The private folder an earlier program of this run made and chained on:
// the folder whose owner file holds the token SLATE_STATE_TEMP hands on,
// not merely one that looks like it.
BlockFile handedOverBlockFile() {
  BlockFile file{setting(Setting::State), ""};
  const std::string identity = setting(Setting::StateTemp);
  if (!file.path.empty() && !identity.empty() && privateFolderIdentity(file.path) == identity) {
    file.privateFolder = identity;
  }
  return file;
}

// Only the folder this run made is ever removed, only while it is still
// that folder, and only with nothing but blocks in it: a file said to be
// left as it is stays, and its folder with it.
void removePrivateBlockFile(const BlockFile& file) {
  if (file.isPrivate()) removePrivateFolder(file.path, file.privateFolder);
}

// Fills state from the block file named (handedOver), or with the launcher's
// defaults. A file that is not a block, or one in a place another user could
// have written, is neither read nor written: the run keeps its block in a
// private folder.
BlockFile loadState(std::string_view name, const BlockFile& handedOver, SharedState& state) {
  const bool isLauncher = name == programEntry(ProgramId::Menu1).name;
  const std::string defaults = "; starting with the launcher's defaults";
  const std::string leftAlone = defaults + ", leaving the file as it is";
  const std::string& path = handedOver.path;
  if (path.empty()) {
    BlockFile file = makePrivateBlockFile();
    if (!isLauncher) {
      reportLine(name, std::string("no shared state block (") + settingName(Setting::State) +
                           " is not set)" + defaults);
    }
    fillMenuDefaults(state);
    return file;
  }
  const BlockFile& file = handedOver;
  if (const std::string unsafe = unsafeBlockPlace(path); !unsafe.empty()) {
    reportLine(name, "shared state block " + path + ": " + unsafe + leftAlone);
    fillMenuDefaults(state);
    return makePrivateBlockFile();
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    if (!isLauncher) reportLine(name, "no shared state block at " + path + defaults);
    fillMenuDefaults(state);
    return file;
  }
  std::string problem;
  if (!readStateFile(path, state, problem)) {
    fillMenuDefaults(state);
    // A damaged block is replaced by the next good one; anything else stays.
    if (looksLikeStateFile(path)) {
      reportLine(name, "shared state block " + path + ": " + problem + defaults);
      return file;
    }
    reportLine(name, "shared state block " + path + ": " + problem + leftAlone);
    return makePrivateBlockFile();
  }
  return file;
}

std::unique_ptr<Host> makeHost(std::string_view name) {
  const std::string host = setting(Setting::Host);
  std::string choices;
  for (const HostChoice& choice : linkedHosts()) {
    if (choice.name == host) return choice.make(name);
    choices += (choices.empty() ? "" : ", or ") + std::string(choice.howToChoose);
  }
  // The names come from the table of hosts this build links.
  throw PlatformError(settingRefusal(Setting::Host, host) + " (" + choices + ")");
}

// Runs the program and carries out everything of its leaving that needs the
// platform; the chain itself is the host's, once the platform is gone.
Outcome runOnHost(RunnableProgram program, const PrinterChoice& printer, Host& host,
                  SharedState& state, const ScoreFolderPlace* scoreFolder) {
  const std::string_view name = program.name;
  Platform platform(host, state, [name, &printer, &host]() -> std::unique_ptr<PrinterBackend> {
    if (printer.maker == nullptr) throw PlatformError(std::string(name) + " has no printer");
    PrintContext context = printContextFor(host, name);
    context.setting = printer.settings ? printer.settings : PrintContext::Lookup(fromEnvironment);
    return printer.maker(printer.setting, context);
  });
  if (scoreFolder != nullptr) platform.useScoreFolder(*scoreFolder);
  host.attach(platform.screen);

  // On a failure the trace and the printer are still closed off properly
  // where that is possible, and the user sees the report where they look.
  const auto finishAfterFailure = [&](const std::string& message) {
    try {
      platform.printer.endJob();
    } catch (const std::exception& error) {
      reportLine(name, error.what());
    }
    showFailure(host, name, message);
    try {
      host.leaving("");
    } catch (...) {
      // Already failing; the first report is the one that matters.
    }
  };

  try {
    try {
      program.run(platform);
      throw EndRequest{};
    } catch (const ChainRequest& chain) {
      // Only slate's own programs: the name and so the path come from the table.
      const ProgramEntry* next = findProgram(chain.program);
      if (next == nullptr) {
        throw PlatformError("cannot chain to program number " +
                            std::to_string(static_cast<int>(chain.program)) +
                            ": not one of slate's programs");
      }
      platform.printer.endJob();
      host.leaving(next->name);
      return Chained{next};
    } catch (const EndRequest& end) {
      platform.printer.endJob();
      if (!end.message.empty()) {
        reportLine(name, end.message);
        if (end.status != 0) showFailure(host, name, end.message);
      }
      host.leaving("");
      return Ended{end.status};
    } catch (const KeyScriptEnded&) {
      platform.printer.endJob();
      host.leaving("");
      std::fputs("key script ended\n", stderr);
      return Ended{kKeyScriptEndedStatus};
    }
  } catch (const PlatformError& error) {
    reportLine(name, error.what());
    finishAfterFailure(error.what());
    return Ended{kFailureStatus};
  } catch (const std::exception& error) {
    const std::string message = std::string("internal error: ") + error.what();
    reportLine(name, message);
    finishAfterFailure(message);
    return Ended{kFailureStatus};
  }
}

// The block as a chain hands it to the host, encoded as the file holds it.
// The file is written only where there is no file or a block: a document
// named by mistake, or a file put there since the start, stays.
std::string blockToHandOver(const SharedState& state, const std::string& stateFile) {
  if (!stateFile.empty()) {
    if (const std::string problem = unreplaceableByBlock(stateFile); !problem.empty()) {
      throw PlatformError("cannot write shared state block " + stateFile + ": " + problem +
                          "; it is left as it is");
    }
  }
  return encodeState(state);
}

// Runs the program and every program it chains to for as long as the host's
// chain returns; returns the status the run ends with.
int runChain(RunnableProgram first, ProgramLookup programs, Host& host, SharedState& state,
             const PrinterChoice& printer, const BlockFile& blockFile,
             const ScoreFolderPlace* scoreFolder) {
  RunnableProgram program = first;
  for (;;) {
    const Outcome outcome = runOnHost(program, printer, host, state, scoreFolder);
    if (const auto* ended = std::get_if<Ended>(&outcome)) return ended->status;
    const ProgramEntry& next = *std::get<Chained>(outcome).program;
    try {
      const std::string block = blockToHandOver(state, blockFile.path);
      host.chain({next.name, block, blockFile.path, blockFile.privateFolder});
      // Only a host that keeps the run in this process gets here: the next
      // program goes on with the block in memory, which holds what the
      // encoded block does (decoding it again would only grow the page).
      const ProgramFunction run = programs(next.id);
      if (run == nullptr) {
        throw PlatformError("internal error: " + std::string(next.name) +
                            " cannot run in this process");
      }
      program = {next.name, run};
    } catch (const std::exception& error) {
      reportLine(program.name, error.what());
      showFailure(host, program.name, error.what());
      return kFailureStatus;
    }
  }
}

// An executable holds its own program only.
ProgramFunction noSibling(ProgramId) {
  return nullptr;
}

}  // namespace

void reportLine(std::string_view name, std::string_view message) {
  const std::string line = oneLine(message);
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), line.c_str());
}

int runProgram(ProgramId id, ProgramFunction run, int, char**, PrinterBackendMaker printing) {
  const ProgramEntry& entry = programEntry(id);
  if (entry.prints != (printing != nullptr)) {
    reportLine(entry.name, entry.prints
                               ? "internal error: built without its printer back-ends"
                               : "internal error: built with printer back-ends it never uses");
    return kFailureStatus;
  }
  ignoreWriteSignals();
  int status = kFailureStatus;
  // Taken over before anything can fail, so that whatever ends this program
  // (a setting its host refuses included) removes the folder.
  const BlockFile handedOver = handedOverBlockFile();
  BlockFile blockFile = handedOver;
  std::optional<RemovedOnSignal> privateFolderGoes;
  std::optional<RemovedOnSignal> privateBlockGoes;
  std::optional<RemovedOnSignal> privateOwnerGoes;
  try {
    std::unique_ptr<Host> host = makeHost(entry.name);
    // A signal ends the run without leaving the private folder or a
    // temporary file; installed after the host, so that the desktop host's
    // own quit on SIGTERM and SIGINT stays.
    installCleanupOnSignals();
    auto state = std::make_unique<SharedState>();
    blockFile = loadState(entry.name, handedOver, *state);
    if (blockFile.isPrivate()) {
      privateFolderGoes.emplace(std::filesystem::path(blockFile.path).parent_path().string(),
                                RemovedOnSignal::Kind::folder);
      privateBlockGoes.emplace(blockFile.path);
      privateOwnerGoes.emplace(privateFolderOwnerFile(blockFile.path));
    }
    releaseSignals();
    // The setting, or the configuration files; a class folder on a server
    // opens its module here, once for the run.
    const ScoreFolderChoice scoreFolder = chooseScoreFolder(fromEnvironment);
    status = runChain({entry.name, run}, noSibling, *host, *state,
                      {printing, setting(Setting::Printer), {}}, blockFile, &scoreFolder.place);
  } catch (const std::exception& error) {
    reportLine(entry.name, error.what());
  }
  removePrivateBlockFile(blockFile);
  // A handed-over folder whose file was no block, left for a new one.
  if (handedOver.path != blockFile.path) removePrivateBlockFile(handedOver);
  std::fflush(nullptr);
  return status;
}

int runChainInProcess(RunnableProgram first, ProgramLookup programs, Host& host, SharedState& state,
                      const PrinterChoice& printer) {
  return runChain(first, programs, host, state, printer, {}, nullptr);
}

int runChainInProcess(RunnableProgram first, ProgramLookup programs, Host& host,
                      const PrinterChoice& printer) {
  auto state = std::make_unique<SharedState>();
  fillMenuDefaults(*state);
  return runChainInProcess(first, programs, host, *state, printer);
}

}  // namespace slate
