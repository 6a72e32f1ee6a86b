// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/printing/queue_backend.h"

#include <cups/cups.h>

#include "common/printing/fallback_pdf.h"
#include "common/printing/pdf_render.h"

namespace slate {

namespace {

constexpr const char* kJobTitle = "slate worksheet";

constexpr int kConnectLimit_ms = 5000;
constexpr const char* kNoScheduler = "the print service does not answer";

// A laptop with no print service at all is the common case, and libcups would
// only report the socket it could not open: ask once, plainly.
bool schedulerAnswers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectLimit_ms, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

// What libcups said about its last request on a queue.
std::string lastCupsError(const std::string& queue) {
  if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return kNoScheduler;
  return "print queue " + queue + ": " + cupsLastErrorString();
}

}  // namespace

std::optional<int> QueuePrinterBackend::submit(const std::string& pdf, std::string& queue,
                                               std::string& reason) {
  queue = queue_;
  if (!schedulerAnswers()) {
    reason = kNoScheduler;
    return std::nullopt;
  }
  if (queue.empty()) {
    // The default is asked for at the time of printing, so a change of
    // default between jobs is honoured.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) {
      reason = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
                   ? kNoScheduler
                   : "no default print queue is set up";
      return std::nullopt;
    }
    queue = dest->name;
    cupsFreeDests(1, dest);
  }

  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), kJobTitle, 0, nullptr);
  if (job <= 0) {
    reason = lastCupsError(queue);
    return std::nullopt;
  }
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, kJobTitle, CUPS_FORMAT_PDF, 1) !=
          HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    reason = lastCupsError(queue);
    cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    return std::nullopt;
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    reason = lastCupsError(queue);
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    return std::nullopt;
  }
  return job;
}

void QueuePrinterBackend::endJob() {
  const std::string pdf = renderPdf(layout_.finish(), setup_.paper);
  std::string queue;
  std::string reason;
  if (const auto job = submit(pdf, queue, reason)) {
    setup_.say("Sent the printout to print queue " + queue + " as job " + std::to_string(*job));
    return;
  }
  // A worksheet is never lost: what no queue takes is kept as a file.
  savePrintoutInstead(setup_, pdf, reason);
}

}  // namespace slate
