// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/sdl/host_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace slate::sdl {
namespace {

HostSettings read(const std::map<std::string, std::string>& variables) {
  return readHostSettings([&](const char* name) {
    const auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  });
}

TEST(HostSettings, DefaultsWhenNothingIsSet) {
  const HostSettings settings = read({});
  EXPECT_FALSE(settings.scale);
  EXPECT_EQ(settings.aspect, Aspect::Square);
  EXPECT_EQ(settings.volume_percent, 100);
  EXPECT_FALSE(settings.seed);
  EXPECT_FALSE(settings.place);
  EXPECT_TRUE(settings.warnings.empty());
}

TEST(HostSettings, GoodValuesAreTaken) {
  const HostSettings settings = read(
      {{"SLATE_SCALE", "4"}, {"SLATE_ASPECT", "4:3"}, {"SLATE_VOLUME", "0"}, {"SLATE_SEED", "42"}});
  EXPECT_EQ(settings.scale, 4);
  EXPECT_EQ(settings.fit, Fit::WholeSteps);
  EXPECT_EQ(settings.aspect, Aspect::Old4x3);
  EXPECT_EQ(settings.volume_percent, 0);
  EXPECT_EQ(settings.seed, 42u);
  EXPECT_TRUE(settings.warnings.empty());
}

TEST(HostSettings, FillIsAFitNotAScale) {
  const HostSettings settings = read({{"SLATE_SCALE", "fill"}});
  EXPECT_EQ(settings.fit, Fit::Fill);
  EXPECT_FALSE(settings.scale);
  EXPECT_TRUE(settings.warnings.empty());
  EXPECT_EQ(read({}).fit, Fit::WholeSteps);
}

TEST(HostSettings, BadValuesAreNamedInOneLineAndIgnored) {
  struct Case {
    const char* variable;
    const char* value;
  } cases[] = {{"SLATE_SCALE", "2.5"},  {"SLATE_SCALE", "0"},     {"SLATE_SCALE", "17"},
               {"SLATE_SCALE", "Fill"}, {"SLATE_ASPECT", "16:9"}, {"SLATE_VOLUME", "101"},
               {"SLATE_VOLUME", "-1"},  {"SLATE_VOLUME", "loud"}, {"SLATE_SEED", "x1"}};
  for (const Case& c : cases) {
    const HostSettings settings = read({{c.variable, c.value}});
    ASSERT_EQ(settings.warnings.size(), 1u) << c.variable << "=" << c.value;
    const std::string& line = settings.warnings[0];
    EXPECT_NE(line.find(c.variable), std::string::npos) << line;
    EXPECT_NE(line.find(c.value), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_FALSE(settings.scale);
    EXPECT_EQ(settings.fit, Fit::WholeSteps);
    EXPECT_EQ(settings.volume_percent, 100);
    EXPECT_EQ(settings.aspect, Aspect::Square);
  }
}

TEST(HostSettings, TheWindowPlaceRoundTripsThroughAChain) {
  const WindowPlace place{-12, 40, 1280, 800, true};
  std::map<std::string, std::string> variables;
  for (const auto& [name, value] : windowPlaceVariables(place)) variables[name] = value;
  const HostSettings settings = read(variables);
  ASSERT_TRUE(settings.place);
  EXPECT_EQ(settings.place->x_px, -12);
  EXPECT_EQ(settings.place->y_px, 40);
  EXPECT_EQ(settings.place->w_px, 1280);
  EXPECT_EQ(settings.place->h_px, 800);
  EXPECT_TRUE(settings.place->fullscreen);

  // One bad part drops the whole place, though the other variables still hold good values.
  variables["SLATE_WINDOW_W"] = "0";
  EXPECT_FALSE(read(variables).place);
}

}  // namespace
}  // namespace slate::sdl
