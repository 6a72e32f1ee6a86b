#include "common/printing/queue_backend.h"

#include <cups/cups.h>

#include <cctype>

#include "common/platform/errors.h"
#include "common/printing/pdf_render.h"

namespace slate {

namespace {

constexpr const char* kJobTitle = "slate worksheet";

[[noreturn]] void fail(const std::string& queue) {
  throw PlatformError("cannot print to queue " + queue + ": " + cupsLastErrorString());
}

// The default destination's name, asked for at the time of printing so a
// change of default between jobs is honoured.
std::string defaultQueue() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!dest) {
    throw PlatformError(std::string("cannot print: no default print queue: ") +
                        cupsLastErrorString());
  }
  std::string name = dest->name;
  cupsFreeDests(1, dest);
  return name;
}

}  // namespace

bool isValidQueueName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
        c != '@') {
      return false;
    }
  }
  return true;
}

void QueuePrinterBackend::endJob() {
  const std::string pdf = renderPdf(layout_.finish());
  const std::string queue = queue_.empty() ? defaultQueue() : queue_;

  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), kJobTitle, 0, nullptr);
  if (job <= 0) fail(queue);
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, kJobTitle, CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    fail(queue);
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    fail(queue);
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    fail(queue);
  }
}

}  // namespace slate
