// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module: menu1 and every program it chains to, then menu1 again
// once a key is pressed after the end. The page passes its test settings
// (--seed=N, --date=TEXT, --clock=SECONDS) as arguments, and the pupil a
// learning platform signed in (--pupil=NAME, --class=TEXT, in UTF-8).
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "common/hosts/browser/browser_host.h"
#include "common/hosts/browser/browser_printer.h"
#include "common/hosts/browser/page_calls.h"
#include "common/runner/run_program.h"
#include "common/settings/setting_reader.h"
#include "common/text/code_page.h"
#include "programs/programs.h"

namespace {

// The arguments answer for the settings the other hosts read as SLATE_SEED,
// SLATE_DATE and SLATE_CLOCK, and are checked as they are (the page's clock
// in whole seconds); a bad one is said on the console and left out.
slate::web::BrowserSettings settingsFrom(int argc, char** argv) {
  using slate::Setting;
  slate::web::BrowserSettings settings;
  std::map<std::string, std::string> given;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--seed=")) {
      given[slate::settingName(Setting::Seed)] = argument.substr(7);
    } else if (argument.starts_with("--date=")) {
      given[slate::settingName(Setting::Date)] = argument.substr(7);
    } else if (argument.starts_with("--clock=")) {
      given[slate::settingName(Setting::Clock)] = argument.substr(8);
    } else if (argument.starts_with("--pupil=")) {
      // What the code page lacks is left out; menu1 fits the rest as typed.
      settings.pupil.name = slate::codePageText(argument.substr(8));
    } else if (argument.starts_with("--class=")) {
      settings.pupil.tag = slate::codePageText(argument.substr(8));
    }
  }
  slate::SettingReader reader(
      [&given](const char* name) {
        const auto found = given.find(name);
        return found == given.end() ? std::string() : found->second;
      },
      slate::SettingReader::OnBad::warn);
  if (const auto seed = reader.whole(Setting::Seed)) {
    settings.seed = static_cast<std::uint32_t>(*seed);
  }
  settings.date = reader.text(Setting::Date);
  if (const std::string clock = reader.text(Setting::Clock); !clock.empty()) {
    long seconds = -1;
    const auto [end, error] = std::from_chars(clock.data(), clock.data() + clock.size(), seconds);
    if (error == std::errc{} && end == clock.data() + clock.size() && seconds >= 0 &&
        seconds <= 1'000'000'000) {
      settings.clock_s = static_cast<double>(seconds);
    } else {
      std::fprintf(stderr, "slate: %s\n", slate::settingRefusal(Setting::Clock, clock).c_str());
    }
  }
  for (const std::string& warning : reader.warnings()) {
    std::fprintf(stderr, "slate: %s\n", warning.c_str());
  }
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace slate;
  const web::BrowserSettings settings = settingsFrom(argc, argv);
  const PrinterChoice printer{web::makeBrowserPrinter, "",
                              [](const char*) { return std::string(); }};
  for (;;) {
    web::BrowserHost host(settings);
    runChainInProcess(runnableProgram(ProgramId::Menu1), programFunction, host, printer);
    web::showEnded();
    host.waitForAnyKey();
    web::showNotice("", false);
  }
}
