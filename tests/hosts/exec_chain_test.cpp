// The chain's own check, for a file that became something else after the
// program started: the block is never written over it.
#include "common/hosts/exec/exec_chain.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "common/platform/errors.h"
#include "common/state/shared_state.h"
#include "support/program_runner.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

TEST(ExecChain, RefusesToWriteTheBlockOverWhatIsNotABlock) {
  test::ScratchFolder folder;
  const std::string document = folder.file("notes.txt");
  std::ofstream(document) << "a pupil's notes\n";
  // In a child: were the check missing, the exec would replace the process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto state = std::make_unique<SharedState>();
    bool handedOn = false;
    try {
      execChain({"menu1", *state, document, false}, [&] {
        handedOn = true;
        return HandOnSettings{};
      });
    } catch (const PlatformError& error) {
      const std::string expected =
          "cannot write shared state block " + document +
          ": it holds something other than a shared state block; it is left as it is";
      _exit(error.what() == expected && !handedOn ? 0 : 2);
    }
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(test::readTextFile(document), "a pupil's notes\n");
}

}  // namespace
}  // namespace slate
