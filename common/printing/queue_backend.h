// SPDX-License-Identifier: GPL-3.0-or-later
// Each print job rendered as PDF and handed to a CUPS print queue. A job no
// queue takes (no default queue, a scheduler that does not answer, a queue
// that is not there or refuses the job) is saved as a PDF file instead, and
// the user is told why and where.
#pragma once

#include <optional>
#include <string>

#include "common/printing_core/backend_setting.h"
#include "common/printing_core/page_layout.h"
#include "common/printing_core/print_setup.h"

namespace slate {

class QueuePrinterBackend : public PrinterBackend {
 public:
  // An empty name is the system's default queue.
  QueuePrinterBackend(std::string queue, PrintSetup setup)
      : queue_(std::move(queue)), setup_(std::move(setup)) {}

  void write(std::string_view bytes) override { layout_.feed(bytes); }
  void endJob() override;

  const std::string& queue() const { return queue_; }

 private:
  // The job's number, or nothing with the reason it was not taken.
  std::optional<int> submit(const std::string& pdf, std::string& queue, std::string& reason);

  std::string queue_;
  PrintSetup setup_;
  PageLayout layout_;
};

}  // namespace slate
