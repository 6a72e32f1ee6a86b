// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runner/module_loader.h"

#include <dlfcn.h>

#include <array>
#include <string>

#include "common/modules/module_entries.h"
#include "common/platform/class_folder_link.h"
#include "common/platform/errors.h"
#include "common/platform/host.h"
#include "common/printing_core/backend_setting.h"
#include "common/system/own_folder.h"

namespace slate {

namespace {

// The entry point of a module beside the executable; it stays loaded for
// the life of the process. what says what the module is for. A module
// someone else could have put there is never loaded.
void* moduleEntry(const char* file, const char* entry, const std::string& what) {
  const std::string path = ownFolderFile(file, "cannot " + what);
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = ::dlerror();
    throw PlatformError("cannot " + what + ": " + (reason != nullptr ? reason : path));
  }
  void* symbol = ::dlsym(module, entry);
  if (symbol == nullptr) {
    throw PlatformError("cannot " + what + ": " + path + " has no " + entry);
  }
  return symbol;
}

}  // namespace

std::unique_ptr<Host> openDesktopHost(std::string_view programName) {
  const auto open = reinterpret_cast<decltype(&slate_open_desktop_host)>(
      moduleEntry("slate-desktop.so", "slate_open_desktop_host", "open the window"));
  std::array<char, 512> error{};
  // The string copy gives the C entry a terminated name, which lives only until the call returns.
  Host* host = open(std::string(programName).c_str(), error.data(), error.size());
  if (host == nullptr) throw PlatformError(error.data());
  return std::unique_ptr<Host>(host);
}

namespace {

// Opened at the first call, by the first job that needs it.
const PrintingModule& openedPrintingModule() {
  static const PrintingModule* module = nullptr;
  if (module == nullptr) {
    const auto entry = reinterpret_cast<decltype(&slate_printing_module)>(
        moduleEntry("slate-printing.so", "slate_printing_module", "print"));
    module = entry();
  }
  return *module;
}

}  // namespace

std::unique_ptr<PrinterBackend> makePrinterBackendFromModule(std::string_view setting,
                                                             const PrintContext& context) {
  return makePrinterBackend(setting, context, openedPrintingModule);
}

std::unique_ptr<ClassFolderLink> openClassFolderLink(const std::string& url,
                                                     const std::string& localCopies) {
  static decltype(&slate_open_class_folder) open = nullptr;
  if (open == nullptr) {
    open = reinterpret_cast<decltype(&slate_open_class_folder)>(
        moduleEntry("slate-class-server.so", "slate_open_class_folder", "reach the class folder"));
  }
  std::array<char, 512> error{};
  ClassFolderLink* link = open(url.c_str(), localCopies.c_str(), error.data(), error.size());
  if (link == nullptr) throw PlatformError(error.data());
  return std::unique_ptr<ClassFolderLink>(link);
}

}  // namespace slate
