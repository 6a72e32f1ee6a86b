// Each print job rendered as PDF and handed to a CUPS print queue.
#pragma once

#include <string>

#include "common/printing/page_layout.h"
#include "common/printing/printer_backend.h"

namespace slate {

class QueuePrinterBackend : public PrinterBackend {
 public:
  // An empty name is the system's default queue.
  explicit QueuePrinterBackend(std::string queue) : queue_(std::move(queue)) {}

  void write(std::string_view bytes) override { layout_.feed(bytes); }
  void endJob() override;

 private:
  std::string queue_;
  PageLayout layout_;
};

// Queue names as CUPS accepts them: letters, digits, '-', '_', '.', '@'.
bool isValidQueueName(std::string_view name);

}  // namespace slate
