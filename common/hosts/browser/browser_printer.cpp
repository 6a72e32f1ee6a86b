// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hosts/browser/browser_printer.h"

#include "common/hosts/browser/page_calls.h"

namespace slate::web {
namespace {

constexpr char kPageEnd = static_cast<char>(255);

class BrowserPrinter final : public PrinterBackend {
 public:
  explicit BrowserPrinter(PrintContext context) : context_(std::move(context)) {}

  void write(std::string_view bytes) override { stream_.append(bytes); }

  void endJob() override {
    if (stream_.empty()) return;
    PageLayout layout;
    layout.feed(stream_);
    stream_.clear();
    const std::vector<PrintedPage> pages = layout.finish();
    printPages(encodePages(pages));
    context_.say(std::to_string(pages.size()) + (pages.size() == 1 ? " page" : " pages") +
                 " ready in the print dialog");
  }

 private:
  PrintContext context_;
  std::string stream_;
};

}  // namespace

std::string encodePages(const std::vector<PrintedPage>& pages) {
  std::string out;
  for (const PrintedPage& page : pages) {
    for (const PrintedRun& run : page.runs) {
      out += static_cast<char>(run.line);
      out += static_cast<char>(run.column);
      out += static_cast<char>(run.wide ? 1 : 0);
      out += static_cast<char>(run.text.size() & 0xFF);
      out += static_cast<char>(run.text.size() >> 8);
      out += run.text;
    }
    out += kPageEnd;
  }
  return out;
}

std::unique_ptr<PrinterBackend> makeBrowserPrinter(std::string_view, const PrintContext& context) {
  return std::make_unique<BrowserPrinter>(context);
}

}  // namespace slate::web
