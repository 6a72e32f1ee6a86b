// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_server/class_server_module.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "common/class_folder/folder_url.h"
#include "common/class_server/class_folder_sync.h"
#include "common/modules/module_entries.h"
#include "common/platform/errors.h"
#include "common/text/error_text.h"

namespace slate {

namespace {

class ServerLink : public ClassFolderLink {
 public:
  ServerLink(const std::string& url, const std::string& localFolder)
      : url_(url), sync_(url, LocalCopy(localFolder)) {}

  const std::string& url() const override { return url_; }
  const std::string& localFolder() const override { return sync_.copy().folder(); }
  void queueDrill(std::string_view historyLine) override { sync_.copy().queue(historyLine); }
  ClassFolderOutcome sendAndRefresh() override {
    ClassFolderOutcome outcome;
    try {
      outcome = sync_.sendAndRefresh();
    } catch (const PlatformError& error) {
      outcome = {ClassFolderOutcome::Kind::Refused, error.what()};
    }
    // A damaged queue file is kept aside, and said where a teacher looks
    // for a program's complaints.
    for (const std::string& note : sync_.notes) std::fprintf(stderr, "%s\n", oneLine(note).c_str());
    return outcome;
  }

 private:
  std::string url_;
  mutable ClassFolderSync sync_;
};

}  // namespace

std::unique_ptr<ClassFolderLink> openClassFolder(const std::string& url,
                                                 const std::string& localCopies) {
  if (const std::string fault = classFolderUrlFault(url); !fault.empty()) {
    throw PlatformError(fault);
  }
  return std::make_unique<ServerLink>(url, localCopies + "/" + localCopyName(url));
}

}  // namespace slate

extern "C" slate::ClassFolderLink* slate_open_class_folder(const char* url, const char* localCopies,
                                                           char* error, std::size_t errorSize) {
  try {
    return slate::openClassFolder(url, localCopies).release();
  } catch (const std::exception& failure) {
    std::snprintf(error, errorSize, "%s", failure.what());
    return nullptr;
  }
}
