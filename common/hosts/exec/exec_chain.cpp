// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/exec/exec_chain.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "common/platform/errors.h"
#include "common/settings/setting_table.h"
#include "common/system/own_folder.h"
#include "common/system/signal_cleanup.h"
#include "common/system/whole_file.h"

extern char** environ;

namespace slate {

std::string siblingExecutable(std::string_view program) {
  const std::string name(program);
  const std::string path = ownFolderFile(name, "cannot chain to " + name);
  if (::access(path.c_str(), X_OK) != 0) {
    throw PlatformError("cannot chain to " + name + " (" + path + "): " + std::strerror(errno));
  }
  return path;
}

void execChain(const ChainHandOver& handOver, const HandOnMaker& makeHandOn) {
  const std::string program(handOver.program);
  const std::string path = siblingExecutable(program);
  // The block is put in place only once the host's hand-on (the rewritten
  // key script) is done, so a failure leaves the old block with the old
  // script.
  const std::string stateFile(handOver.stateFile);
  const bool isPrivate = !handOver.privateFolder.empty();
  PendingFile block(
      stateFile, handOver.block, 0600, "shared state block",
      isPrivate ? PendingFile::Lasting::forTheSessionOnly : PendingFile::Lasting::beyondTheSession);
  const HandOnSettings handOn = makeHandOn();
  block.commit();

  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  variables[settingName(Setting::State)] = stateFile;
  // The next program knows the private folder by its identity, so that a
  // folder which merely looks like one is never taken for it.
  if (isPrivate) {
    variables[settingName(Setting::StateTemp)] = std::string(handOver.privateFolder);
  } else {
    variables.erase(settingName(Setting::StateTemp));
  }
  for (const auto& [name, value] : handOn) variables[name] = value;

  std::vector<std::string> texts;
  for (const auto& [name, value] : variables) texts.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  {
    // A signal during the exec stays pending for the next program, which
    // removes the private folder once it has taken it over.
    const SignalsHeld held;
    ::execve(path.c_str(), arguments, envp.data());
  }
  throw PlatformError("cannot chain to " + program + " (" + path + "): " + std::strerror(errno));
}

}  // namespace slate
