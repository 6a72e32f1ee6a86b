// SPDX-License-Identifier: GPL-3.0-or-later
// A chain goes only to one of slate's programs, found in their table: a
// program names it by its id, so neither a name nor a path from outside
// can be chained to, and an id outside the table is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/registry/registry.h"
#include "common/runner/run_program.h"
#include "programs/programs.h"
#include "support/fake_host.h"

namespace slate {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

ProgramId gTarget;  // what the program below chains to
void chainToTarget(Platform& platform) {
  platform.program.chain(gTarget);
}
const RunnableProgram kChainer{"chainer", chainToTarget};

TEST(ChainTargets, AnIdOutsideTheTableIsRefused) {
  for (const int number : {-1, static_cast<int>(kPrograms.size()), 1000}) {
    SCOPED_TRACE(number);
    gTarget = static_cast<ProgramId>(number);
    test::FakeHost host;
    SharedState state;
    testing::internal::CaptureStderr();
    const int status = runChainInProcess(kChainer, programFunction, host, state, {});
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("chainer: cannot chain to program number " + std::to_string(number) +
                          ": not one of slate's programs"));
    EXPECT_EQ(status, 1);
    EXPECT_THAT(host.chainedTo, IsEmpty());
  }
}

TEST(ChainTargets, EveryProgramIsChainedToByItsName) {
  for (const ProgramEntry& entry : kPrograms) {
    SCOPED_TRACE(std::string(entry.name));
    gTarget = entry.id;
    test::FakeHost host;
    SharedState state;
    fillMenuDefaults(state);
    testing::internal::CaptureStderr();
    // The program chained to runs next and ends at its first wait for a key.
    const int status = runChainInProcess(kChainer, programFunction, host, state, {});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 3);
    EXPECT_THAT(host.chainedTo, ElementsAre(entry.name));
  }
}

}  // namespace
}  // namespace slate
