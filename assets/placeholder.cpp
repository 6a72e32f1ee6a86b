/*
 * Defines the same functions as assets.cpp without any art, so a program can link only one of the
 * two. Every glyph is blank and every picture is the same two zero words, whatever the argument.
 */
#include "assets/assets.h"

namespace slate::assets {
namespace {
const std::array<std::uint8_t, 8> kBlank{};
// Just a header's length, with no pixel words after it. Even a digit or object out of range gets
// these two words, where assets.cpp returns an empty span.
const std::int16_t kEmpty[2] = {0, 0};
}  // namespace
const std::array<std::uint8_t, 8>& glyph(unsigned char) { return kBlank; }
std::span<const std::int16_t> titlePicture() { return kEmpty; }
std::span<const std::int16_t> headingPicture() { return kEmpty; }
std::span<const std::int16_t> continuePicture() { return kEmpty; }
std::span<const std::int16_t> donePicture() { return kEmpty; }
std::span<const std::int16_t> sidePicture() { return kEmpty; }
std::span<const std::int16_t> digitPicture(int) { return kEmpty; }
std::span<const std::int16_t> objectPicture(int) { return kEmpty; }
std::span<const std::int16_t> factpageBannerValues() { return kEmpty; }
std::span<const std::int16_t> gridpageBannerValues() { return kEmpty; }
std::span<const std::int16_t> quizzerBannerValues() { return kEmpty; }
}  // namespace slate::assets
