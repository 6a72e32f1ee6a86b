// SPDX-License-Identifier: GPL-3.0-or-later
// What every printer backend needs besides the bytes: the program's name and
// the time (to name saved files), the paper, the folder for printouts no
// queue took, and a way to tell the user where a job went.
#pragma once

#include <functional>
#include <string>

#include "common/platform/local_time.h"
#include "common/platform/printer_backend.h"
#include "common/printing_core/documents_folder.h"
#include "common/printing_core/paper.h"

namespace slate {

struct PrintSetup {
  std::string program = "slate";  // saved files are named PROGRAM-YYYY-MM-DD-HHMMSS.pdf
  Paper paper = kA4;
  std::string documentsFolder;  // printouts no queue took go to its slate/ folder
  std::function<LocalTime()> now = [] { return LocalTime{}; };
  std::function<void(const std::string&)> say = [](const std::string&) {};
};

// The host's context with the paper (SLATE_PAPER, LC_ALL, LC_PAPER, LANG)
// and the documents folder from the environment. Throws PlatformError for a
// bad SLATE_PAPER or when there is no home folder.
PrintSetup printSetupFromEnvironment(const PrintContext& context,
                                     const EnvironmentLookup& environment);

// Where printouts that no queue took are saved: DOCUMENTS/slate.
std::string fallbackPdfFolder(const PrintSetup& setup);

}  // namespace slate
