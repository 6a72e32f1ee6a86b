// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/state/state_file.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/platform/errors.h"
#include "support/distinct_block.h"
#include "support/scratch_folder.h"

namespace slate {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every element distinct, and the edge values a codec gets wrong on top.
std::unique_ptr<SharedState> filledBlock() {
  auto state = test::distinctBlock();
  state->reserved1[0] = 0xFF;
  state->menuColours = {0, 1.5f, -2.25f, 3};
  // Steps of 97 from -20000 give -20000, -19903 and so on, so neighbours differ and both signs
  // occur. The subtraction wraps in size_t for small i, and the cast brings back the negative
  // value.
  for (std::size_t i = 0; i < state->digitPictures.size(); ++i) {
    state->digitPictures[i] = static_cast<std::int16_t>(i * 97 - 20000);
  }
  state->titlePicture[0] = 64;
  state->titlePicture[500] = -1;
  state->pupilName[1] = "Ann";
  state->pupilTag[1] = "Class 3\x81\xfe";  // code page 437 bytes
  // 4096 characters is the longest text that can be encoded; a later test shows that 4097 throws.
  state->optionNames[9] = std::string(4096, 'x');
  state->worksheetTexts[3][20] = " 5,342";
  state->worksheetNumbers[2][7] = 98765;
  state->factTable[100][3] = 0.1f;
  state->resultsTable[5][5][4] = -7;
  state->resultsTable[1][2][3] = 32767;
  state->objectPictures6and7.back() = 12345;
  return state;
}

TEST(StateFile, RoundTripKeepsEveryItem) {
  const auto original = filledBlock();
  const std::string bytes = encodeState(*original);
  auto decoded = std::make_unique<SharedState>();
  std::string problem;
  ASSERT_TRUE(decodeState(bytes, *decoded, problem)) << problem;

  // Equal bytes alone would not reveal an item that the encoder leaves out, so the next check
  // compares the blocks themselves and names the items that differ.
  EXPECT_EQ(encodeState(*decoded), bytes);
  EXPECT_THAT(test::differingItems(*decoded, *original), IsEmpty());
  EXPECT_EQ(decoded->digitPictures, original->digitPictures);
  EXPECT_EQ(decoded->pupilTag[1], "Class 3\x81\xfe");
  EXPECT_EQ(decoded->optionNames[9].size(), 4096u);
  EXPECT_EQ(decoded->worksheetTexts[3][20], " 5,342");
  EXPECT_EQ(decoded->menuColours[2], -2.25f);
  EXPECT_EQ(decoded->factTable[100][3], 0.1f);
  EXPECT_EQ(decoded->resultsTable[5][5][4], -7);
  EXPECT_EQ(decoded->resultsTable[1][2][3], 32767);
  EXPECT_EQ(decoded->objectPictures6and7.back(), 12345);
}

TEST(StateFile, StartsWithMagicVersionAndItemCount) {
  const std::string bytes = encodeState(SharedState{});
  // Eight bytes of magic, then version 1 and item count 0x29 = 41, both low byte first. The
  // explicit length 16 keeps the string from ending at the first zero byte.
  EXPECT_EQ(bytes.substr(0, 16), std::string("SLATEBLK\x01\0\0\0\x29\0\0\0", 16));
  // The first item: 120 bytes of type 1.
  EXPECT_EQ(bytes.substr(16, 8), std::string("\x01\0\0\0\x78\0\0\0", 8));
}

// Overwrites four existing bytes, low byte first as the format has them: 40 becomes 28 00 00 00 in
// hex.
void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

TEST(StateFile, RefusesDamagedBlocksAndLeavesTheStateAlone) {
  const std::string good = encodeState(*filledBlock());
  // Item 2 (menuColours) has its header right after item 1's 120 bytes.
  constexpr std::size_t kItem2 = 16 + 8 + 120;
  // The reason is only a part of the expected message, enough to tell which check refused the
  // block.
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  // Each change works on its own copy of the good bytes, so a case holds a single fault.
  const auto damaged = [&](const char* name, const char* reason, auto change) {
    std::string bytes = good;
    change(bytes);
    cases.push_back({name, std::move(bytes), reason});
  };
  damaged("magic", "magic", [](std::string& b) { b[0] = 'X'; });
  damaged("empty", "magic", [](std::string& b) { b.clear(); });
  damaged("version", "version 2", [](std::string& b) { putU32(b, 8, 2); });
  damaged("item count", "item count 40", [](std::string& b) { putU32(b, 12, 40); });
  // An item header is the type followed by the element count, four bytes each, hence the + 4 here
  // and the bare offset in the next case.
  damaged("element count", "item 2", [&](std::string& b) { putU32(b, kItem2 + 4, 5); });
  damaged("element type", "item 2", [&](std::string& b) { putU32(b, kItem2, 2); });
  // Twelve bytes keep the magic and the version but lose the item count, so the reason is
  // truncation, whereas an empty block already fails on the magic.
  damaged("cut in the header", "truncated", [](std::string& b) { b.resize(12); });
  damaged("cut in the middle", "truncated", [](std::string& b) { b.resize(b.size() / 2); });
  damaged("cut checksum", "truncated", [](std::string& b) { b.resize(b.size() - 1); });
  // Lies past the 8 byte item header, inside the colour values, so the structure stays valid and
  // only the checksum can tell.
  damaged("flipped byte", "checksum", [&](std::string& b) { b[kItem2 + 20] ^= 0x10; });
  damaged("flipped checksum", "checksum", [](std::string& b) { b.back() ^= 1; });
  damaged("trailing bytes", "trailing", [](std::string& b) { b += '\0'; });

  for (const Case& c : cases) {
    SharedState state;
    // Both markers differ from the good block, which holds "Ann" and 1.5. A decoder that wrote
    // items straight into the target would have replaced them before reaching a bad checksum at
    // the end.
    state.pupilName[1] = "KEEP";
    state.menuColours[1] = 9;
    std::string problem;
    EXPECT_FALSE(decodeState(c.bytes, state, problem)) << c.name;
    EXPECT_THAT(problem, HasSubstr(c.reason)) << c.name;
    EXPECT_EQ(state.pupilName[1], "KEEP") << c.name;
    EXPECT_EQ(state.menuColours[1], 9) << c.name;
  }
}

TEST(StateFile, RefusesToEncodeATextLongerThanAReaderTakes) {
  SharedState state;
  state.pupilName[1] = std::string(4097, 'a');
  EXPECT_THROW(encodeState(state), PlatformError);
}

TEST(StateFile, AMissingFileIsRefusedWithTheReason) {
  test::ScratchFolder folder;
  SharedState state;
  std::string problem;
  EXPECT_FALSE(readStateFile(folder.file("none"), state, problem));
  EXPECT_THAT(problem, HasSubstr("cannot open"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// SLATE_STATE comes from outside: a pipe without a writer must be refused,
// not waited on for ever, and a folder is no block either.
TEST(StateFile, RefusesWhatIsNotARegularFile) {
  test::ScratchFolder folder;
  const std::string pipe = folder.file("pipe");
  // Mode 0600 lets the owner open the pipe, so the refusal has to come from the file type.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, folder.path().string()}) {
    SharedState state;
    std::string problem;
    EXPECT_FALSE(readStateFile(path, state, problem)) << path;
    EXPECT_EQ(problem, "not a regular file") << path;
  }
}

}  // namespace
}  // namespace slate
