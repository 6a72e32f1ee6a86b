// SPDX-License-Identifier: GPL-3.0-or-later
// Reads settings as their table (setting_table.h) says: checked, typed, and
// with the table's message for a bad value. The values come from a source
// handed in: the process's environment (environment.h) where the runner,
// the hosts and slate-scores start; a map in tests and in runs in one
// process.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/setting_table.h"

namespace slate {

// A variable's value by its name: "" when it is not set.
using SettingSource = std::function<std::string(const char* name)>;

class SettingReader {
 public:
  // What a bad value gets.
  enum class OnBad {
    stop,    // PlatformError with the table's message: the run cannot go on
    warn,    // a warning line (the message, then what is done instead); read as unset
    ignore,  // read as unset, without a word
  };

  explicit SettingReader(SettingSource source, OnBad onBad = OnBad::stop);

  // The value once its rule takes it, a word as the table spells it ("A4"
  // as "a4"); "" when it is unset, empty, or bad and the run goes on.
  std::string text(Setting id);
  // The value of a whole-number setting; nothing where text answers "".
  std::optional<std::int64_t> whole(Setting id);
  // The value of a setting that is a whole number or a word: the number, or
  // the word as the table spells it; neither where text answers "".
  struct WholeOrWord {
    std::optional<std::int64_t> number;
    std::string word;
  };
  WholeOrWord wholeOrWord(Setting id);

  // One line for each bad value read, when they warn.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::string checkedText(const SettingRow& row, Check expected);

  SettingSource source_;
  OnBad onBad_;
  std::vector<std::string> warnings_;
};

// The table's message for a bad value of the setting: what its reader
// throws for a setting it checks itself (Check::byItsReader).
std::string settingRefusal(Setting id, std::string_view value);

// The value as the rule takes it ("A4" as "a4"; "" for ""), or nothing when
// the rule refuses it.
std::optional<std::string> checkedSettingValue(const Rule& rule, std::string_view value);

}  // namespace slate
