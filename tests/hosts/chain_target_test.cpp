// A chain goes only to one of slate's programs, found by name in the
// registry: never to a path or any other executable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/registry/registry.h"
#include "common/runner/run_program.h"
#include "routines/fake_host.h"

namespace slate {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string gTarget;  // what the program below chains to
void chainToTarget(Platform& platform) {
  platform.program.chain(gTarget);
}
const ProgramEntry kChainer{ProgramId::Factpage, "chainer", chainToTarget, "", nullptr};

TEST(ChainTargets, OnlySlatesOwnProgramsAreChainedTo) {
  for (const char* target : {"/bin/sh", "../bin/menu1", "./menu1", "bin/menu1", "menu1 ", "MENU1",
                             "", "menu2", "chainer"}) {
    SCOPED_TRACE(std::string("'") + target + "'");
    gTarget = target;
    test::FakeHost host;
    SharedState state;
    testing::internal::CaptureStderr();
    const int status = runChainInProcess(kChainer, host, state, {});
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        HasSubstr("chainer: cannot chain to '" + gTarget + "': not one of slate's programs"));
    EXPECT_EQ(status, 1);
    EXPECT_THAT(host.chainedTo, IsEmpty());
  }
}

TEST(ChainTargets, EveryRegisteredProgramIsChainedToByItsName) {
  for (const ProgramEntry& entry : kPrograms) {
    SCOPED_TRACE(std::string(entry.name));
    gTarget = std::string(entry.name);
    test::FakeHost host;
    SharedState state;
    fillMenuDefaults(state);
    testing::internal::CaptureStderr();
    // The program chained to runs next and ends at its first wait for a key.
    const int status = runChainInProcess(kChainer, host, state, {});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 3);
    EXPECT_THAT(host.chainedTo, ElementsAre(entry.name));
  }
}

}  // namespace
}  // namespace slate
