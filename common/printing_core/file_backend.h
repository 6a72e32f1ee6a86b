// SPDX-License-Identifier: GPL-3.0-or-later
// The raw printer bytes, appended to a file. A job is kept until it ends and
// then written whole, under a lock of the whole file that other programs
// printing to it take too: a second program's job waits for the first to be
// written, never goes in between. A job that cannot be written whole is taken
// back, so the file holds only whole jobs.
#pragma once

#include <functional>
#include <string>

#include "common/printing_core/backend_setting.h"

namespace slate {

class FilePrinterBackend : public PrinterBackend {
 public:
  // say: where a job that waits long for another program's tells of it.
  explicit FilePrinterBackend(std::string path, std::function<void(const std::string&)> say = {})
      : path_(std::move(path)), say_(std::move(say)) {}
  ~FilePrinterBackend() override;
  FilePrinterBackend(const FilePrinterBackend&) = delete;
  FilePrinterBackend& operator=(const FilePrinterBackend&) = delete;

  void write(std::string_view bytes) override;
  void endJob() override;

 private:
  // Writes the job to a regular file under its lock.
  void appendWhole(std::string_view job);

  std::string path_;
  std::function<void(const std::string&)> say_;
  int fd_ = -1;      // opened on the first write, so a bad path is said at once
  std::string job_;  // the bytes of the job not yet ended
};

}  // namespace slate
