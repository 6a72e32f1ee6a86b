// SPDX-License-Identifier: GPL-3.0-or-later
// What a chain in this process hands the host: the block as the state file
// would hold it, with the items the next program then finds, as it would
// after an exec. A block that no file could hold fails the chain here too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/runner/run_program.h"
#include "common/state/state_file.h"
#include "support/fake_host.h"

namespace slate {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string gName;   // what the first program signs in
std::string gFound;  // what the next program found

void signInAndChain(Platform& platform) {
  platform.state.pupilName[1] = gName;
  platform.program.chain(ProgramId::Factpage);
}
void recordPupil(Platform& platform) {
  gFound = platform.state.pupilName[1];
}
ProgramFunction recorder(ProgramId) {
  return recordPupil;
}

struct Chain {
  int status;
  std::string errors;
};
Chain chainWith(const std::string& name, test::FakeHost& host, SharedState& state) {
  gName = name;
  gFound.clear();
  testing::internal::CaptureStderr();
  const int status = runChainInProcess({"menu1", signInAndChain}, recorder, host, state, {});
  return {status, testing::internal::GetCapturedStderr()};
}

TEST(ChainHandOver, TheHostGetsTheEncodedBlockOfWhatTheNextProgramFinds) {
  test::FakeHost host;
  auto state = std::make_unique<SharedState>();
  fillMenuDefaults(*state);
  const Chain chain = chainWith("Ann", host, *state);
  EXPECT_EQ(chain.status, 0) << chain.errors;
  EXPECT_THAT(host.chainedTo, ElementsAre("factpage"));
  ASSERT_EQ(host.blocks.size(), 1u);
  auto handedOver = std::make_unique<SharedState>();
  std::string problem;
  ASSERT_TRUE(decodeState(host.blocks[0], *handedOver, problem)) << problem;
  EXPECT_EQ(handedOver->pupilName[1], "Ann");
  EXPECT_EQ(gFound, "Ann");
}

TEST(ChainHandOver, ABlockNoFileCouldHoldFailsTheChainInProcessToo) {
  test::FakeHost host;
  auto state = std::make_unique<SharedState>();
  const Chain chain = chainWith(std::string(5000, 'A'), host, *state);
  EXPECT_EQ(chain.status, 1);
  EXPECT_THAT(chain.errors,
              HasSubstr("menu1: a text in the shared state block is longer than 4096 bytes"));
  EXPECT_THAT(host.chainedTo, IsEmpty());
  EXPECT_TRUE(gFound.empty());
}

}  // namespace
}  // namespace slate
