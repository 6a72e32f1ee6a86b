#include "common/printing/file_backend.h"

#include <cerrno>
#include <cstring>

#include "common/platform/errors.h"

namespace slate {

namespace {
[[noreturn]] void fail(const char* what, const std::string& path, int error) {
  throw PlatformError(std::string(what) + " printer file " + path + ": " + std::strerror(error));
}
}  // namespace

FilePrinterBackend::~FilePrinterBackend() {
  if (file_) std::fclose(file_);
}

void FilePrinterBackend::write(std::string_view bytes) {
  if (!file_) {
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) fail("cannot open", path_, errno);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    fail("cannot write", path_, errno);
  }
}

void FilePrinterBackend::endJob() {
  if (file_ && std::fflush(file_) != 0) fail("cannot write", path_, errno);
}

}  // namespace slate
