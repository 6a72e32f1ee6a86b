// The raw printer bytes, appended to a file.
#pragma once

#include <cstdio>
#include <string>

#include "common/printing/printer_backend.h"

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
  std::FILE* file_ = nullptr;  // opened on the first write
};

}  // namespace slate
