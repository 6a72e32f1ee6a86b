// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system/signal_cleanup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "support/scratch_folder.h"

namespace slate {
namespace {

namespace fs = std::filesystem;

// In a child process: what is registered goes, what was forgotten stays, and
// the child still ends by the signal it was sent.
TEST(SignalCleanup, ASignalRemovesWhatIsRegisteredAndStillEndsTheProcess) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    test::ScratchFolder folder;
    const fs::path privateFolder = folder.path() / "private";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      installCleanupOnSignals();
      fs::create_directory(privateFolder);
      std::ofstream(privateFolder / "state") << "block";
      std::ofstream(folder.file("kept")) << "kept";
      // The folder is registered first: files must still go before it.
      RemovedOnSignal folderGoes(privateFolder.string(), RemovedOnSignal::Kind::folder);
      RemovedOnSignal stateGoes((privateFolder / "state").string());
      { RemovedOnSignal forgotten(folder.file("kept")); }
      std::string temp = folder.file("temp.XXXXXX");
      std::optional<RemovedOnSignal> tempGoes;
      if (makeTemporaryFile(temp, tempGoes) < 0) _exit(2);
      ::raise(signal);  // held off until released
      releaseSignals();
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
    EXPECT_FALSE(fs::exists(privateFolder)) << "signal " << signal;
    EXPECT_TRUE(fs::exists(folder.file("kept")));
    // Only the forgotten file is left: the temporary file went too.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  }
}

}  // namespace
}  // namespace slate
