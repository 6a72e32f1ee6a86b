// SPDX-License-Identifier: GPL-3.0-or-later
// Where printer pages go, as the platform's printer sees it. The stream is
// plain bytes: text, character 14 where wide print starts, 12 for a form
// feed, CR LF at each line end. The back-ends themselves live in
// printing_core/ (the setting, a raw file) and printing/ (PDF files and print
// queues, a module of their own).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/local_time.h"

namespace slate {

class Host;

class PrinterBackend {
 public:
  virtual ~PrinterBackend() = default;
  // Failures throw PlatformError naming the operation and the file or queue.
  virtual void write(std::string_view bytes) = 0;
  // The job so far is complete (a PDF file is written, a queue job submitted).
  virtual void endJob() = 0;
};

// What a back-end gets from the host it runs on: the program's name and the
// host's clock (to name saved files), and a way to tell the user where a job
// went (standard output and the host's notice).
struct PrintContext {
  // The settings the run has: the environment, unless an in-process run
  // gives its own. Answers "" for a variable that is not set.
  using Lookup = std::function<std::string(const char* name)>;

  std::string program = "slate";
  Lookup setting;
  std::function<LocalTime()> now = [] { return LocalTime{}; };
  std::function<void(const std::string&)> say = [](const std::string&) {};
};

// The context of a program on a host, which must outlive it.
PrintContext printContextFor(Host& host, std::string_view program);

// Makes the back-end a printer setting (SLATE_PRINTER) names.
using PrinterBackendMaker = std::unique_ptr<PrinterBackend> (*)(std::string_view setting,
                                                                const PrintContext& context);

}  // namespace slate
