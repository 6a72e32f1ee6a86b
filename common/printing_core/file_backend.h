// The raw printer bytes, appended to a file. A job is kept until it ends and
// then written whole; a job that cannot be written whole is taken back, so
// the file holds only whole jobs.
#pragma once

#include <string>

#include "common/printing_core/backend_setting.h"

namespace slate {

class FilePrinterBackend : public PrinterBackend {
 public:
  explicit FilePrinterBackend(std::string path) : path_(std::move(path)) {}
  ~FilePrinterBackend() override;
  FilePrinterBackend(const FilePrinterBackend&) = delete;
  FilePrinterBackend& operator=(const FilePrinterBackend&) = delete;

  void write(std::string_view bytes) override;
  void endJob() override;

 private:
  std::string path_;
  int fd_ = -1;      // opened on the first write, so a bad path is said at once
  std::string job_;  // the bytes of the job not yet ended
};

}  // namespace slate
